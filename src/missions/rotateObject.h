#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// A constant spinner: loading spinners, pick-up markers.
class rotateObject : public platform::Behaviour {
  public:
    float speed = 0;
    platform::Vector3 direction;

    void update() override;
};
