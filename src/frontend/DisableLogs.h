#pragma once

#include "platform/core/Behaviour.h"

// The release switch: once started, the game writes no log line at all.
class DisableLogs : public platform::Behaviour {
  public:
    void start() override;
};
