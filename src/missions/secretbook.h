#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/physics/CollisionListener.h"

// Secret documents lying in the level. Reached once the enemies are dead they are collected, count one
// task and vanish a second later; reached earlier, they raise the alarm.
class secretbook : public platform::Behaviour, public platform::CollisionListener {
  public:
    platform::Ref<platform::NPCRegistry> _NPCRegistry;
    platform::Ref<platform::AudioSource> audiobzr;
    platform::AudioClip buzzerClip;
    platform::AudioClip BookPickSound;
    platform::ObjectRef PointingArrow;
    bool playonce = false;
    // What the panel says while the enemies are alerted.
    std::string alertText;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    platform::Task GameplayNotificationHostage();

  private:
    // The parts found before the first frame; the player may enter the trigger before then, in the frame
    // the documents appear, and finds them first.
    void findParts();

    bool partsFound_ = false;
};
