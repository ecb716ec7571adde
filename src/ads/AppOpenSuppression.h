#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"

namespace Morvane {

// A full-screen ad of the game's own keeps the app-open ad away for a while: the ad manager's
// `appopenAfterInit` drops now and rises again 4 s of real time later. The wait is a task of whoever showed
// the ad, one per show, so the last of several overlapping shows decides when it rises.
class AppOpenSuppression {
  public:
    static constexpr float kSeconds = 4;

    static void suppress(platform::Behaviour& owner);

  private:
    static platform::Task reEnable();
};

}  // namespace Morvane
