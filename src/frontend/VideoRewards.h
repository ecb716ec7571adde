#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

// The menu's rewarded-video offers: the store's free coins, grenades and health boxes, and the
// insufficient-funds panel's watch-video button. Each runs the ad layer's rewarded sequence and grants its
// item only when the reward step reports a watched video; a closed or failed video grants nothing.
class VideoRewards : public platform::Behaviour {
  public:
    float CoinsReward = 0;
    int GrenadesReward = 0;
    int HealthBoxesReward = 0;
    int RewardedSequence = 0;

    void WatchForCoins();
    void WatchForGrenades();
    void WatchForHealthBoxes();
    // The item the insufficient-funds panel is open for; once granted the panel closes.
    void WatchForShortage();

    // Runs the rewarded sequence; grant runs once if and when its video is watched. Any earlier grant still
    // waiting is replaced: only the video asked for last rewards.
    static void watch(int sequenceNo, std::function<void()> grant);

  private:
    enum class Item { Coins, Grenades, HealthBoxes };

    void offer(Item item, bool closesShortage);
    void grant(Item item, bool closesShortage) const;
};
