/*
 * Connects the game to the Unity Ads SDK: it starts the SDK, requests and shows interstitial,
 * rewarded and banner ads, and receives the SDK's answers as its listener. Loads and shows are
 * asynchronous, so the loaded flags link them: the load callbacks set a flag through setLoaded,
 * and showPlacement uses it up. A full-screen request or show made before the SDK is initialized
 * starts initialization instead and has to be repeated later. Requests and shows ask AdConsent
 * first, under one network name.
 */
#include "ads/UnityAdsHandler.h"

#include <array>

#include "ads/AdConsent.h"
#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/AppOpenSuppression.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/UnityBanner.h"

using platform::Log;
using platform::Ref;
using platform::RuntimePlatform;
using platform::UnityAds;
using platform::UnityBanner;

REGISTER_TYPE_AS(Morvane::UnityAdsHandler, "UnityAdsHandler") {
    using Morvane::UnityAdsHandler;
    type.field("isInterstitialLoaded", &UnityAdsHandler::isInterstitialLoaded)
        .field("isRewardedLoaded", &UnityAdsHandler::isRewardedLoaded)
        .field("appId", &UnityAdsHandler::appId)
        .field("bannerAdID", &UnityAdsHandler::bannerAdID)
        .field("interstitialAdId", &UnityAdsHandler::interstitialAdId)
        .field("rewardedVideoAdId", &UnityAdsHandler::rewardedVideoAdId)
        .field("isBannerLoaded", &UnityAdsHandler::isBannerLoaded)
        .field("isBannerShowing", &UnityAdsHandler::isBannerShowing)
        .field("bannerPosition", &UnityAdsHandler::bannerPosition)
        .field("adpos", &UnityAdsHandler::adpos)
        .operation("InitUnityAds", &UnityAdsHandler::InitUnityAds)
        .operation("RequestNewInterstitial", &UnityAdsHandler::RequestNewInterstitial)
        .operation("RequestNewRewardedAd", &UnityAdsHandler::RequestNewRewardedAd)
        .operation("ShowInterstitialAd", &UnityAdsHandler::ShowInterstitialAd)
        .operation("ShowRewardedAd", &UnityAdsHandler::ShowRewardedAd)
        .operation("RequestNewBanner", &UnityAdsHandler::RequestNewBanner)
        .operation("ShowBanner", &UnityAdsHandler::ShowBanner)
        .operation("HideBanner", &UnityAdsHandler::HideBanner);
}

namespace Morvane {

namespace {

// Banner position code 1..6 to the SDK's position value.
constexpr std::array<int, 6> kBannerPositions{4, 1, 3, 5, 0, 2};
// Passed to each consent check in this class, together with a word for what is about to happen.
constexpr const char* kNetwork = "UNITYADS";

}  // namespace

// Can be called repeatedly: the identifiers are copied from the settings each time, but the SDK is
// started only while it is not initialized. The copy comes first because initialize needs appId.
void UnityAdsHandler::InitUnityAds() {
    if (!AdConsent::allows(kNetwork, "initialisation")) {
        return;
    }
    const AdManager* manager = AdManager::Instance();
    const AdSettings* settings = manager != nullptr ? manager->settings.get() : nullptr;
    if (settings != nullptr) {
        switch (platform::Application::platform()) {
            case RuntimePlatform::Android:
                appId = settings->unityAppIDAndroid;
                bannerAdID = settings->unityBannerIDAndroid;
                interstitialAdId = settings->unityInterstitialIDAndroid;
                rewardedVideoAdId = settings->unityRewardVideoIDAndroid;
                break;
            case RuntimePlatform::IPhonePlayer:
                appId = settings->unityAppIDIOS;
                bannerAdID = settings->unityBannerIDIOS;
                interstitialAdId = settings->unityInterstitialIDIOS;
                rewardedVideoAdId = settings->unityRewardVideoIDIOS;
                break;
            // On other platforms, as when there is no manager or no settings, the identifiers keep
            // the values they already had, such as those set through the registered fields.
            case RuntimePlatform::Other:
                break;
        }
    }
    if (!UnityAds::isInitialized()) {
        UnityAds::initialize(appId, false, this);
    }
}

// Only the interstitial is loaded here. A rewarded request that merely started the SDK is not
// remembered, so RequestNewRewardedAd must be called again. Consent is checked anew because
// initialization ends later than the check that allowed it.
void UnityAdsHandler::onInitializationComplete() {
    Log::log("Unity Ads initialization complete.");
    if (AdConsent::allows(kNetwork, "interstitial request")) {
        UnityAds::load(interstitialAdId, this);
    }
}

void UnityAdsHandler::onInitializationFailed(platform::UnityAdsInitializationError error,
                                             const std::string& message) {
    Log::log("Unity Ads initialization failed => error: {}, message: {}", platform::toString(error), message);
}

// Before initialization this only starts the SDK; the interstitial load then follows from
// onInitializationComplete.
void UnityAdsHandler::RequestNewInterstitial() {
    if (!UnityAds::isInitialized()) {
        InitUnityAds();
    } else if (AdConsent::allows(kNetwork, "interstitial request")) {
        UnityAds::load(interstitialAdId, this);
    }
}

void UnityAdsHandler::RequestNewRewardedAd() {
    if (!UnityAds::isInitialized()) {
        InitUnityAds();
    } else if (AdConsent::allows(kNetwork, "rewarded request")) {
        UnityAds::load(rewardedVideoAdId, this);
    }
}

void UnityAdsHandler::onUnityAdsAdLoaded(const std::string& placementId) {
    Log::log("Unity Ads Loaded: {}", placementId);
    setLoaded(placementId, true);
}

// Clears the flag of the failed placement and does not retry; another attempt needs a new request.
void UnityAdsHandler::onUnityAdsFailedToLoad(const std::string& placementId,
                                             platform::UnityAdsLoadError error, const std::string& message) {
    Log::log("Unity Ads Error loading Ad Unit: {} - {} - {}", placementId, platform::toString(error),
             message);
    setLoaded(placementId, false);
}

bool UnityAdsHandler::ShowInterstitialAd() {
    return showPlacement(isInterstitialLoaded, interstitialAdId);
}

bool UnityAdsHandler::ShowRewardedAd() {
    return showPlacement(isRewardedLoaded, rewardedVideoAdId);
}

// The flag comes in by reference, so one body serves both formats and clears the right one. False
// means that nothing was shown: the SDK was not ready and has been asked to start, no ad was
// loaded, or consent forbids it. True means only that show was called; a failure arrives later in
// onUnityAdsShowFailure.
bool UnityAdsHandler::showPlacement(bool& loaded, const std::string& placementId) {
    if (!UnityAds::isInitialized()) {
        InitUnityAds();
        return false;
    }
    if (!loaded || !AdConsent::allows(kNetwork, "full-screen ad")) {
        return false;
    }
    // The app-open ad is held back before the show starts, and only once all checks have passed,
    // so a refused call leaves it alone.
    AppOpenSuppression::suppress(*this);
    UnityAds::show(placementId, this);
    // A loaded ad serves one show. Without this, the next call would try to show the placement
    // again before a new load.
    loaded = false;
    return true;
}

void UnityAdsHandler::onUnityAdsShowFailure(const std::string& placementId, platform::UnityAdsShowError error,
                                            const std::string& message) {
    Log::log("Unity Ads Error showing Ad Unit {}: {} - {}", placementId, platform::toString(error), message);
    setLoaded(placementId, false);
}

void UnityAdsHandler::onUnityAdsShowStart(const std::string& placementId) {
    Log::log("UNITYADS {} OnAdOpening", placementId);
}

void UnityAdsHandler::onUnityAdsShowClick(const std::string& /*placementId*/) {}

void UnityAdsHandler::onUnityAdsShowComplete(const std::string& placementId,
                                             platform::UnityAdsShowCompletionState /*state*/) {
    // A skipped video is rewarded too.
    AdManager* manager = AdManager::Instance();
    // Interstitials complete through this same callback; the comparison keeps them from paying a
    // reward.
    if (manager != nullptr && placementId == rewardedVideoAdId) {
        manager->RewardUser();
    }
}

// Maps the SDK's placement identifier back to a flag. An identifier that matches neither is
// ignored, and if both fields held the same text, only the interstitial flag would change.
void UnityAdsHandler::setLoaded(const std::string& placementId, bool loaded) {
    if (placementId == interstitialAdId) {
        isInterstitialLoaded = loaded;
    } else if (placementId == rewardedVideoAdId) {
        isRewardedLoaded = loaded;
    }
}

// Picks the position and starts the load; it does not show the banner, which is ShowBanner's part.
// The position is set before the load and is read from the ad manager on each request, so a
// changed setting takes effect with the next one.
void UnityAdsHandler::RequestNewBanner() {
    if (!AdConsent::allows(kNetwork, "banner request")) {
        return;
    }
    // The banner callbacks run later, so they reach the handler through a Ref and leave the flag
    // alone if it has gone.
    const Ref<UnityAdsHandler> self(this);
    platform::UnityBannerLoadOptions options;
    options.loadCallback = [self] {
        Log::log("UnityAds Banner loaded!");
        if (UnityAdsHandler* handler = self.get()) {
            handler->isBannerLoaded = true;
        }
    };
    options.errorCallback = [self](const std::string& message) {
        Log::log("UnityAds Banner Error: {}", message);
        if (UnityAdsHandler* handler = self.get()) {
            handler->isBannerLoaded = false;
        }
    };
    if (AdManager* manager = AdManager::Instance()) {
        bannerPosition = manager->PositionBannerSimpleInteger();
    }
    // Codes start at 1 and the table at 0: BannersPosition::Top has the value 1, hence code 2,
    // which reads index 1 and gives 1. A code outside 1 to 6 skips the lookup, and adpos keeps its
    // previous value, 0 at first.
    if (bannerPosition >= 1 && bannerPosition <= static_cast<int>(kBannerPositions.size())) {
        adpos = kBannerPositions[static_cast<std::size_t>(bannerPosition - 1)];
    }
    UnityBanner::setPosition(static_cast<platform::UnityBannerPosition>(adpos));
    UnityBanner::load(bannerAdID, std::move(options));
}

void UnityAdsHandler::ShowBanner() {
    if (!AdConsent::allows(kNetwork, "banner")) {
        return;
    }
    const Ref<UnityAdsHandler> self(this);
    platform::UnityBannerOptions options;
    options.clickCallback = [] { Log::log("UnityAds Banner Clicked!"); };
    // isBannerShowing follows the SDK's own show and hide events, so it becomes true when the
    // banner appears and not when ShowBanner is called.
    options.hideCallback = [self] {
        Log::log("UnityAds Banner Hiding!");
        if (UnityAdsHandler* handler = self.get()) {
            handler->isBannerShowing = false;
        }
    };
    options.showCallback = [self] {
        Log::log("UnityAds Banner Showing!");
        if (UnityAdsHandler* handler = self.get()) {
            handler->isBannerShowing = true;
        }
    };
    UnityBanner::show(bannerAdID, std::move(options));
}

// Needs no consent, since it only takes a banner away. The flag drops at once instead of waiting
// for the hide callback, which would set the same value.
void UnityAdsHandler::HideBanner() {
    UnityBanner::hide();
    isBannerShowing = false;
}

}  // namespace Morvane
