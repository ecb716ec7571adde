#include "platform/sdk/mobileads/RewardedInterstitialAd.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void RewardedInterstitialAd::load(const std::string& adUnitId, const AdRequest& /*request*/,
                                  LoadCallback callback) {
    MobileAdsSimulation::loadFullScreen<RewardedInterstitialAd>(Format::RewardedInterstitial, adUnitId,
                                                                std::move(callback));
}

void RewardedInterstitialAd::show(std::function<void(const Reward&)> onUserEarnedReward) {
    // Without a callback the ad still shows; there is only no one to grant the reward to.
    present(onUserEarnedReward ? std::move(onUserEarnedReward) : [](const Reward&) {});
}

Reward RewardedInterstitialAd::getRewardItem() const {
    return reward();
}

}  // namespace platform::mobileads
