#pragma once

#include "platform/physics/Collision.h"

namespace platform {

class Collider;

// A behaviour that wants its object's contacts derives from this as well. After each physics step, every
// enabled listener on an object hears about its colliders: a trigger entered or left (by either side), and a
// solid contact begun with a side that a moving rigid body carries.
class CollisionListener {
  public:
    virtual ~CollisionListener() = default;

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace platform
