#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"
#include "platform/sdk/UnityAdsListeners.h"

namespace Morvane {

// Drives the second ad network: the second choice of the ad manager's sequences and the stand-in for the
// first AdMob banner. It is the SDK's listener for initialisation, loads and shows.
class UnityAdsHandler : public platform::Behaviour,
                        public platform::UnityAdsInitializationListener,
                        public platform::UnityAdsLoadListener,
                        public platform::UnityAdsShowListener {
  public:
    bool isInterstitialLoaded = false;
    bool isRewardedLoaded = false;
    std::string appId;
    std::string bannerAdID;
    std::string interstitialAdId;
    std::string rewardedVideoAdId;
    bool isBannerLoaded = false;
    bool isBannerShowing = false;
    int bannerPosition = 0;
    int adpos = 0;

    // Once consent allows ads: the identifiers for the running platform, and the SDK started if it is not.
    void InitUnityAds();
    void RequestNewInterstitial();
    void RequestNewRewardedAd();
    bool ShowInterstitialAd();
    bool ShowRewardedAd();
    void RequestNewBanner();
    void ShowBanner();
    // Off the screen, kept loaded.
    void HideBanner();

    void onInitializationComplete() override;
    void onInitializationFailed(platform::UnityAdsInitializationError error,
                                const std::string& message) override;
    void onUnityAdsAdLoaded(const std::string& placementId) override;
    void onUnityAdsFailedToLoad(const std::string& placementId, platform::UnityAdsLoadError error,
                                const std::string& message) override;
    void onUnityAdsShowFailure(const std::string& placementId, platform::UnityAdsShowError error,
                               const std::string& message) override;
    void onUnityAdsShowStart(const std::string& placementId) override;
    void onUnityAdsShowClick(const std::string& placementId) override;
    void onUnityAdsShowComplete(const std::string& placementId,
                                platform::UnityAdsShowCompletionState state) override;

  private:
    // Shows a loaded placement and clears its flag; app-open ads wait 4 s.
    bool showPlacement(bool& loaded, const std::string& placementId);
    void setLoaded(const std::string& placementId, bool loaded);
};

}  // namespace Morvane
