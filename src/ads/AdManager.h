#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkSequence.h"
#include "ads/AdSettings.h"
#include "ads/Singleton.h"
#include "ads/VideoRewardType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/device/LocalDateTime.h"
#include "platform/log/LogCapture.h"

namespace platform::mobileads {
class NativeAd;
}

namespace Morvane {

class AdmobHandler;
class UnityAdsHandler;
class GoogleMobileAdsConsentControllerSS;

// The game's one way to ask for ads, and the boot scene's way into the menu. It wires the two network
// handlers, waits for the user's consent before any network starts, and tries the networks in the configured
// order when a full-screen ad is wanted. Every request returns at once and never fails towards the caller.
//
// Each request the game makes is also written down, in order, in `requests` ("ShowBanner",
// "ExecuteSequence_Interstitial(0)"), for whoever needs to know which requests a screen made. The manager
// lives for the whole run, so the record is bounded as the log capture is: the oldest entries go first.
//
// Consent is watched for the whole run: withdrawn, it takes the banners off the screen and the networks are
// asked for nothing; given (late, or again), it brings up the banners the screen wants.
class AdManager : public Singleton<AdManager> {
  public:
    // As many as the log capture keeps lines, so that the two records of a run reach back as far.
    static constexpr std::size_t kMaxRequests = platform::LogCapture::kMaxLines;
    // How long banners wanted when consent comes may take to load before they are left to the screens.
    static constexpr double kBannerWishSeconds = 30;

    int Day = 1;
    int Month = 1;
    int Year = 2000;
    platform::LocalDateTime releaseDate;
    bool isTestAds = false;
    std::string MenuSceneName;
    platform::Ref<GoogleMobileAdsConsentControllerSS> _consentController;
    platform::Ref<AdSettings> settings;
    platform::Ref<AdmobHandler> admobHandler;
    platform::Ref<UnityAdsHandler> unityAdsHandler;
    int caseSwitchInteger = 0;
    int caseSwitchInteger02 = 0;
    VideoRewardType videoRewardType = VideoRewardType::NONE;
    int freeOneTimeWeaponIndex = 0;
    bool appopenAfterInit = true;
    bool isShowingBanner = false;
    bool isShowingBanner02 = false;
    bool isShowingBannerRect = false;
    std::vector<AdNetworkSequence> interstitialAdSequences;
    std::vector<AdNetworkSequence> rewardedAdSequences;
    platform::ObjectRef adLoadingCanvas;
    platform::ObjectRef closeButton;
    platform::ObjectRef NativeAdCanvas;
    platform::ObjectRef NativeAdvance_Small;
    platform::ObjectRef NativeAdvance_Med;
    platform::ObjectRef NativeAdvance_Large;
    std::shared_ptr<platform::mobileads::NativeAd> nativeAd_Small;
    std::shared_ptr<platform::mobileads::NativeAd> nativeAd_Med;
    std::shared_ptr<platform::mobileads::NativeAd> nativeAd_Large;
    static inline std::function<void()> OnRewardedAdNotAvailable;
    // What the video asked for last grants, run once by the reward step; dropped when no video shows.
    static inline std::function<void()> OnRewardEarned;
    bool nativeAdLoaded_small = false;
    bool nativeAdLoaded_med = false;
    bool nativeAdLoaded_large = false;

    std::vector<std::string> requests;

    // Persists, hides the overlay, wires the networks and builds the release date. Unlike the base it leaves
    // other ad managers alone.
    void awake() override;
    // Consent first; the menu loads on time whatever consent does.
    void start() override;
    // Notices consent given or withdrawn, whichever way it came.
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void InitializeNetworks();

    // Banners.
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();
    void ShowBannerSimpleAdmob(bool show);
    void ShowBannerRectAdmob(bool show);
    void ShowBannerUnity(bool show);
    void HideAllBanners();
    void HideAllBannerRects();
    void RequestUnityBanner();
    void HideBannersForAppopen();
    int PositionBannerSimpleInteger();
    int PositionBannerSimpleInteger02();

    // Full-screen ads.
    void RequestInterstitial();
    void RequestInterstitialDelayed(float delayTime);
    void ExecuteSequence_Interstitial(int sequenceNo);
    void ExecuteSequence_Rewarded(int sequenceNo, VideoRewardType videoRewardType, int oneTimeWeaponIndex);
    void ExecuteSequence_Rewarded(int sequenceNo);
    void RewardUser();
    void UpdaterRewardType(VideoRewardType newType);
    [[nodiscard]] bool ShowAdsForTimeCheck() const;

    // Native ads.
    void ShowNativeAdvance_Small();
    void ShowNativeAdvance_Med();
    void ShowNativeAdvance_Large();
    void HideNativeAdvance_Small();
    void HideNativeAdvance_Med();
    void HideNativeAdvance_Large();

    // Forgets the requests written down so far.
    void ClearRequests();

    // 1 s, an app-open ad request, 9 s and 0.5 s of real time, then the menu scene by name, once per run.
    platform::Task LoadMenuScene();

  private:
    enum class NativeSize { Small, Med, Large };

    void record(std::string request);
    void OnConsentGathered(const std::string& error);
    [[nodiscard]] bool canRequestAds() const;
    void consentGiven();
    void consentWithdrawn();
    int PositionBannerRectInteger();
    void requestInterstitialFromNetworks();
    void showNative(NativeSize size);
    void requestNative(NativeSize size);

    platform::Task InterstitialSequence(int sequenceNo);
    platform::Task RewardedSequence(int sequenceNo);
    platform::Task RewardStep();
    platform::Task RequestInterstitialAfter(float delayTime);
    platform::Task HonourBannerWishes();

    bool menuLoaded_ = false;
    // What consent allowed when last looked at, and the banners still to bring up since it came.
    bool adsAllowed_ = false;
    platform::TaskHandle bannerWishes_;
};

}  // namespace Morvane
