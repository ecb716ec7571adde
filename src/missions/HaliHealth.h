#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The attack helicopter's health: when it runs out the helicopter counts as an enemy killed, blows up and
// may bring the next soldier on.
class HaliHealth : public platform::Behaviour {
  public:
    float hitPoints = 100;
    float initialHitPoints = 100;
    std::string Explision;  // template made where it dies
    platform::ObjectRef nextSoldier;

    void ApplyDamage(float damage);
    void NexSoldier();

  private:
    bool dead_ = false;
};
