#pragma once

#include "platform/core/Behaviour.h"

// Fits a panel's touch area to its rectangle each time the panel shows.
class SetColliderSize : public platform::Behaviour {
  public:
    void onEnable() override;
};
