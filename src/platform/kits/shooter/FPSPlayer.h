#pragma once

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Location.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/physics/Physics.h"

namespace platform {

class Image;
class Text;

// The shooter kit's player: hit points and their maximum, healing, taking hits and dying, whether the
// crosshair shows, the aim ray and automatic fire, and the use action. Its input fields are filled every
// frame by whatever bridges the screen's controls to the kit; the walker and the weapons read them here.
class FPSPlayer : public Behaviour {
  public:
    // The operation a "Usable" object's behaviours offer for the use action: no arguments.
    static constexpr std::string_view kUseOperation = "onUse";

    float hitPoints = 100;
    float maximumHitPoints = 100;
    bool crosshairEnabled = true;
    // Set when the player dies: the level is on its way to ending, and the controls stop.
    bool restarting = false;

    // The camera the aim and use rays start from (the first camera below the player when not set).
    ObjectRef cameraObject;
    // The crosshair widget, shown while crosshairEnabled and the player lives.
    ObjectRef crosshair;
    // Shows the hit points, rounded.
    Ref<Text> healthText;
    float aimRange = 100;
    int aimLayers = Physics::kDefaultRaycastLayers;
    // Automatic fire is on while the int under this key is 1.
    std::string automaticKey;
    float useRange = 2.5f;
    std::string usableTag = "Usable";
    // "Type.field" of a static int or float counter that takes the hit points after every hit.
    std::string hitPointsCounter;
    // The full-screen image that fades in over deathFadeSeconds once the player dies; onDeath follows.
    Ref<Image> deathFade;
    float deathFadeSeconds = 2;
    SceneEvent<> onDeath;

    // Input, written every frame by the controls' bridge (and the fire fields by automatic fire).
    float moveX = 0;
    float moveY = 0;
    float lookX = 0;
    float lookY = 0;
    bool fireHold = false;
    bool firePress = false;
    bool fireModePress = false;
    bool sprintHold = false;
    bool crouchHold = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool useHold = false;
    bool grenadeHold = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;

    // What the aim ray rested on at the last physics step; none when it met nothing.
    ObjectRef aimTarget;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // Raises hit points by amount, up to the maximum; a player below 1 hit point is beyond healing. The
    // flag says the heal comes from food or drink rather than a health box (it heals the same).
    void HealPlayer(float amount, bool isHungryThirsty = false);
    void setCrosshairShown(bool shown) { crosshairEnabled = shown; }
    // A hit taken: hit points fall (not below 0), the counter takes them, and at 0 the player dies. Hits on a
    // dead player, and amounts that are negative or not numbers, change nothing.
    void ApplyDamage(float damage);
    [[nodiscard]] bool dead() const { return hitPoints <= 0; }
    // Casts the use ray and tells the "Usable" object it meets; false when it met none.
    bool UseObject();

  private:
    void die();
    void clearInput();
    Task fadeOut();
    [[nodiscard]] Transform& eye() const;
    [[nodiscard]] bool isOwn(const GameObject& object) const;
    void writeCounter() const;

    Location counter_;
    bool useWasHeld_ = false;
    bool deathAnnounced_ = false;
};

}  // namespace platform
