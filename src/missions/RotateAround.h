#pragma once

#include "platform/core/Behaviour.h"

// Spins its object about the world's up axis while enabled: the escape helicopter's rotors.
class RotateAround : public platform::Behaviour {
  public:
    float Speed = 50;  // degrees per second

    void update() override;
};
