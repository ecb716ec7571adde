#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/mobileads/FullScreenAd.h"

namespace platform::mobileads {

class RewardedInterstitialAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error)>;
    using FullScreenAd::FullScreenAd;

    // Answers on a later frame, after the simulated latency: the ad, or why there is none.
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // The reward callback comes on a later frame once the ad has been watched to the end.
    void show(std::function<void(const Reward&)> onUserEarnedReward);
    [[nodiscard]] Reward getRewardItem() const;
};

}  // namespace platform::mobileads
