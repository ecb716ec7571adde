#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sdk/mobileads/RewardedAd.h"

namespace Morvane {

class AdmobHandler;

// The AdMob rewarded slot, the fallback of the rewarded interstitial: loaded only when that one fails.
class AdmobRewarded : public platform::Behaviour {
  public:
    std::shared_ptr<platform::mobileads::RewardedAd> rewardedAd;
    std::string rewardedAdID;
    std::string rewardedName;
    platform::Ref<AdmobHandler> admobHandler;

    void start() override;

    void SetupRewarded(std::string adId, std::string name);
    // Destroys the held ad first.
    void RequestNewAd();
    bool ShowAd();
    void DestroyAd();
    // An ad is held and can be shown.
    [[nodiscard]] bool IsAdAvailable() const;

  private:
    void loaded(std::shared_ptr<platform::mobileads::RewardedAd> ad);
    void rewarded(const platform::mobileads::Reward& reward);
    // Through the SDK's main-thread executor, so that the flag changes at the next frame.
    void reportLater(bool isLoaded);
};

}  // namespace Morvane
