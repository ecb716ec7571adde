#pragma once

#include "platform/core/Behaviour.h"

// Lets touches on the see-through parts of a button's picture fall through, so an irregular button only
// reacts on its visible shape.
class ButtonMasking : public platform::Behaviour {
  public:
    static constexpr float kAlphaThreshold = 0.1f;

    void start() override;
};
