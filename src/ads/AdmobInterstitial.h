#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sdk/mobileads/InterstitialAd.h"

namespace Morvane {

class AdmobHandler;

// The AdMob interstitial slot: holds at most one loaded ad, reports its state to the handler's readiness
// flags, and keeps app-open ads away for 4 s after it shows.
class AdmobInterstitial : public platform::Behaviour {
  public:
    std::shared_ptr<platform::mobileads::InterstitialAd> interstitialAd;
    std::string interstitialAdID;
    std::string interstitialName;
    platform::Ref<AdmobHandler> admobHandler;

    void start() override;

    void SetupInterstitial(std::string adId, std::string name);
    // Destroys the held ad first.
    void RequestNewAd();
    // The held ad stays held after it has been shown.
    bool ShowAd();
    void DestroyAd();

  private:
    void loaded(std::shared_ptr<platform::mobileads::InterstitialAd> ad);
    // Through the SDK's main-thread executor, so that the flag changes at the next frame.
    void reportLater(bool isLoaded);
};

}  // namespace Morvane
