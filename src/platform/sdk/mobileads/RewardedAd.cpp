#include "platform/sdk/mobileads/RewardedAd.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void RewardedAd::load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
    MobileAdsSimulation::loadFullScreen<RewardedAd>(Format::Rewarded, adUnitId, std::move(callback));
}

void RewardedAd::show(std::function<void(const Reward&)> onUserEarnedReward) {
    // Without a callback the ad still shows; there is only no one to grant the reward to.
    present(onUserEarnedReward ? std::move(onUserEarnedReward) : [](const Reward&) {});
}

Reward RewardedAd::getRewardItem() const {
    return reward();
}

}  // namespace platform::mobileads
