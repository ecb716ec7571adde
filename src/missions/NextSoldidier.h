#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Brings a waiting soldier into the level when a scene event (a death, a door) asks for it.
class NextSoldidier : public platform::Behaviour {
  public:
    platform::ObjectRef NextSoldier;  // may be empty

    void NextSoldierActive();
};
