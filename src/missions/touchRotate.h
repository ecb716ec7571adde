#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"

// A model the player turns about its upright axis by dragging across it; every showing starts from the pose
// it was made in.
class touchRotate : public platform::Behaviour {
  public:
    float angle = 0;
    platform::Quaternion startRotation;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onMouseDrag() override;
};
