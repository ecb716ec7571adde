#pragma once

#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

// The remote-control bomb weapon in the player's hand: a fire press plants a bomb on the surface ahead (or
// drops it), the next sets it off; after each blast a bomb comes from the reserve. The grenade and the
// knife are handed their jobs by message, as the weapon is put away for them.
class remoter : public platform::Behaviour {
  public:
    platform::Ref<platform::AudioSource> myAudioSource;    // ready, reload and empty sounds
    platform::Ref<platform::AudioSource> fireAudioSource;  // place and detonate sounds
    platform::AudioClip emptySound;
    platform::AudioClip fireSound;
    platform::AudioClip placeSound;
    platform::AudioClip readySound;
    platform::AudioClip reloadSound;
    // Clip names on myanimation; their lengths time the steps.
    std::string placeAnim;
    std::string fireAnim;
    std::string readyAnim;
    std::string hideAnim;
    int mask = 0;  // what a bomb sticks to
    platform::ObjectRef handbomb;
    std::string bombprefab;  // template of a planted bomb
    platform::ObjectRef bombposition;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    platform::ObjectRef bombInstance;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    platform::ObjectRef grenadethrower;
    platform::ObjectRef meleeweapon;
    bool canfire = true;
    bool bombready = false;
    platform::Ref<platform::Animation> myanimation;

    void start() override;
    void update() override;
    void onDisable() override;

    void placebomb();
    void fire();
    void reload();
    void onstart();
    void doNormal() { onstart(); }
    void doRetract();
    void pickAmmo(int inventoryAmmo);

    platform::Task setbomb(float waitTime);
    platform::Task setfire();
    platform::Task setreload(float waitTime);
    platform::Task setThrowGrenade();
    platform::Task setMelee();

  private:
    [[nodiscard]] bool clipPlaying() const;
    [[nodiscard]] bool running(platform::TaskHandle step) const;
    // A clip plays or one of the weapon's own steps is under way: a press waits for the next cycle.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] float clipLength(const std::string& clip) const;
    void playClip(const std::string& clip) const;
    static void playWithRandomPitch(platform::AudioSource* source, const platform::AudioClip& clip);
    void stick(platform::GameObject& bomb) const;
    // The grenade thrower or knife is shown and handed its job; how long its default clip runs.
    float beginHandOver(platform::GameObject* weapon, const char* message);
    void endHandOver();

    platform::TaskHandle planting_;
    platform::TaskHandle detonating_;
    platform::TaskHandle reloading_;
    platform::ObjectRef handedTo_;
};
