#pragma once

#include "platform/core/Behaviour.h"

// Keeps a running sum of the prizes claimed in the daily-reward panel; the prizes themselves pay nothing.
class IntegrationDailyRewards : public platform::Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;

    void OnClaimPrizeDailyRewards(int day);

  private:
    int subscription_ = 0;  // the panel's token while subscribed; 0 when not
};
