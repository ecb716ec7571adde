#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CollisionListener.h"

// A captured commando waiting to be rescued. Reached once the level's enemies are dead, he counts as one
// task and follows the player on foot, standing once close enough; reached earlier, he raises the alarm.
class Hostage : public platform::Behaviour, public platform::CollisionListener {
  public:
    static constexpr int kStanding = 1;
    static constexpr int kRunning = 2;

    platform::Ref<platform::Animator> HostageAnim;  // driven through "AnimState"
    platform::Ref<platform::AudioSource> audiobzr;
    platform::AudioClip buzzerClip;
    platform::AudioClip PlayerFowllowClip;
    platform::ObjectRef PointingArrow;
    platform::Ref<platform::NavMeshAgent> _NavMeshAgent;
    platform::ObjectRef _Player;
    platform::Ref<platform::NPCRegistry> _NPCRegistry;
    float StopDistance = 0;
    bool playerReached = false;
    // What the panel says while the enemies are alerted.
    std::string alertText;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

    void HostageFolloPlayer();
    platform::Task GameplayNotificationHostage();

  private:
    // The parts found before the first frame; a body may enter the trigger before then, in the frame the
    // hostage appears, and finds them first.
    void findParts();
    void setAnimState(int state);

    bool partsFound_ = false;
};
