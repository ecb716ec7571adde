#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/kits/shooter/WeaponPickup.h"
#include "platform/physics/CollisionListener.h"

// The mission's weapon: locked until the player reaches it with the level's enemies dead, then usable. The
// task is counted by the kit's pick-up on its own object when he takes it. Reached earlier, it raises the
// alarm.
class WeaponPicker : public platform::Behaviour, public platform::CollisionListener {
  public:
    platform::Ref<platform::NPCRegistry> _NPCRegistry;
    platform::Ref<platform::AudioSource> audiobzr;
    platform::AudioClip buzzerClip;
    platform::ObjectRef PointingArrow;
    bool PlayOnce = false;
    platform::Ref<platform::WeaponPickup> _WeaponPickup;
    // What the panel says while the enemies are alerted.
    std::string alertText;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    platform::Task GameplayNotificationHostage();

  private:
    // The parts found, and the pick-up locked, before the first frame; the player may enter the trigger
    // before then, in the frame the weapon appears, and finds them first, so that the lock never follows
    // the unlocking.
    void findParts();

    bool partsFound_ = false;
};
