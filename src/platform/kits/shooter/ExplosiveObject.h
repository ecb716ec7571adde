#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The shooter kit's explosive object (a barrel, a rocket's warhead): hit points that, once spent, make it
// go off.
class ExplosiveObject : public Behaviour {
  public:
    float hitPoints = 30;

    void ApplyDamage(float damage);
};

}  // namespace platform
