#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// The play button's pulse: its fill sweeps up and down, one sweep every `wait` seconds.
class PlayBtnFill : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> FillImage;
    float wait = 1;
    bool Reverse = false;

    void update() override;
};
