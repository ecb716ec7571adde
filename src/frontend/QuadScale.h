#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

// Sizes a background quad to fill the main camera's view, far out in front of it. Placed once.
class QuadScale : public platform::Behaviour {
  public:
    float quadHeight = 0;
    float quadWidth = 0;
    platform::Ref<platform::Camera> cam;
    float pos = 0;
    float h = 0;

    static constexpr float kDistanceBeyondNearClip = 1100.1f;

    void start() override;
};
