#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace platform {

// The knife: a short ray from the eye that deals a fixed blow to what it meets, at most once per interval.
class MeleeWeapon : public Behaviour {
  public:
    float damage = 50;
    float range = 1.8f;
    float interval = 0.6f;
    int layers = Physics::kDefaultRaycastLayers;
    ObjectRef cameraObject;
    int strikes = 0;
    ObjectRef lastHit;

    // A strike now, if the interval allows it; true when it met something.
    bool Strike();
    // The message of a weapon that puts itself away for the strike.
    void melee() { Strike(); }

  private:
    double nextStrikeTime_ = 0;
};

}  // namespace platform
