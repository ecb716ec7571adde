#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sdk/mobileads/RewardedInterstitialAd.h"

namespace Morvane {

class AdmobHandler;

// The AdMob rewarded-interstitial slot, the handler's first choice for a rewarded video. A failed load makes
// the handler ask the plain rewarded slot instead.
class AdmobRewardedInterstitial : public platform::Behaviour {
  public:
    std::shared_ptr<platform::mobileads::RewardedInterstitialAd> rewardedInterstitialAd;
    std::string rewardedAdID;
    std::string rewardedName;
    platform::Ref<AdmobHandler> admobHandler;

    void start() override;

    void SetupRewarded(std::string adId, std::string name);
    // Destroys the held ad first.
    void RequestNewAd();
    bool ShowAd();
    void DestroyAd();

  private:
    void loaded(std::shared_ptr<platform::mobileads::RewardedInterstitialAd> ad);
    void notLoaded();
    void rewarded(const platform::mobileads::Reward& reward);
};

}  // namespace Morvane
