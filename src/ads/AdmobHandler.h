#pragma once

#include <string>

#include "ads/BannerType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace Morvane {

class AdmobBanner;
class AdmobAppOpenAd;
class AdmobInterstitial;
class AdmobRewardedInterstitial;
class AdmobRewarded;

// Stands between the ad manager and the Google Mobile Ads SDK: one slot per format, the readiness flags the
// ad manager's sequences read, and what happens when the application goes to the background and comes back.
class AdmobHandler : public platform::Behaviour {
  public:
    bool isInitialized = false;
    platform::Ref<AdmobBanner> bannerHighECPM;
    // Uses the second-banner fields of its slot.
    platform::Ref<AdmobBanner> bannerHighECPM02;
    platform::Ref<AdmobBanner> bannerRectHighECPM;
    platform::Ref<AdmobAppOpenAd> appOpenHighECPM;
    platform::Ref<AdmobInterstitial> interstitialHighECPM;
    platform::Ref<AdmobRewardedInterstitial> rewardedInterstitialHighECPM;
    platform::Ref<AdmobRewarded> rewardedHighECPM;

    // Written only by the handler's own operations.
    [[nodiscard]] bool IsAnyBannerSimpleAdReady() const { return isAnyBannerSimpleAdReady_; }
    [[nodiscard]] bool IsAnyBannerSimpleAdReady02() const { return isAnyBannerSimpleAdReady02_; }
    [[nodiscard]] bool IsAnyBannerRectAdReady() const { return isAnyBannerRectAdReady_; }
    [[nodiscard]] bool IsAnyInterstitialAdReady() const { return isAnyInterstitialAdReady_; }
    [[nodiscard]] bool IsAnyRewardedAdReady() const { return isAnyRewardedAdReady_; }
    [[nodiscard]] bool IsAnyAppOpenAdReady() const { return isAnyAppOpenAdReady_; }

    void onApplicationPause(bool pauseStatus) override;

    void Initialize(int simpleBannerPos, int simpleBannerPos02, int bannerRectPos);
    // Every slot's identifier, name, position and kind, for the running platform.
    void SetupAdIds(int simpleBannerPos, int simpleBannerPos02, int bannerRectPos);
    // In test mode, Google's published test units in place of the settings' identifiers.
    void TestAdsIDs();
    // Once: calls made before consent allows ads start nothing, and calls made while it is under way add
    // their requests to it.
    void InitAdmobMobileAds(bool requestInterstitial, bool requestRewarded);

    void RequestNewBannerSimple();
    void RequestNewBannerSimple02();
    void RequestNewBannerRect();
    void ShowSimpleBanner();
    void ShowSimpleBanner02();
    void ShowBannerRect();
    // The first simple banner and the Unity Ads banner.
    void HideAllSimpleBanners();
    void HideAllSimpleBanners02();
    void HideAllBannerRects();

    void RequestNewInterstitial();
    bool ShowInterstitial();
    // The rewarded interstitial first; the plain rewarded ad only when that one fails to load.
    void RequestNewRewardedAd();
    bool ShowRewardedAd();
    void RequestNewAppOpenAd();
    void ShowAppOpenAd();

    // What the slots report of their loads.
    void AfterRewardedInterstitialLoadCallback(AdmobRewardedInterstitial* admobRewardedInterstitial,
                                               bool isLoaded);
    void AfterBannerLoadCallback(AdmobBanner* admobBanner, bool isLoaded, BannerType bannerType);
    void AfterBannerLoadCallback02(AdmobBanner* admobBanner);
    void AfterInterstitialLoadCallback(AdmobInterstitial* admobInterstitial, bool isLoaded);
    void AfterRewardedLoadCallback(AdmobRewarded* admobRewarded, bool isLoaded);
    void AfterAppOpenLoadCallback(AdmobAppOpenAd* admobAppOpenAd, bool isLoaded);

    // At the end of the run, with the ad manager.
    void DestroyAllAdObjects();

    // After an app-open ad has been started: the banners the game wants, back on a later frame.
    platform::Task WaitToShowBannerAgain();

  private:
    // A banner request goes on to a load: AdMob is up and the banner is not ready yet.
    bool bannerWanted(bool ready);
    void initialisationComplete(const std::string& status);

    bool isAnyBannerSimpleAdReady_ = false;
    bool isAnyBannerSimpleAdReady02_ = false;
    bool isAnyBannerRectAdReady_ = false;
    bool isAnyInterstitialAdReady_ = false;
    bool isAnyRewardedAdReady_ = false;
    bool isAnyAppOpenAdReady_ = false;
    // An SDK initialisation is under way, and what its completion is to request.
    bool initialising_ = false;
    bool pendingInterstitial_ = false;
    bool pendingRewarded_ = false;
};

}  // namespace Morvane
