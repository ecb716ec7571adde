#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A camera that trails its target from behind and above, easing into the target's turns and climbs.
class SmoothFollow : public platform::Behaviour {
  public:
    platform::ObjectRef target;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    // After every other per-frame update, so the target has already moved this frame.
    void lateUpdate() override;
};
