/*
 * Directs the AdMob slots: it gives them their identifiers, starts the SDK once, and turns
 * AdManager's requests into slot calls. SetupAdIds has to run before the SDK starts, because
 * completing the start requests the first ads with whatever identifiers the slots hold. A request
 * made before that starts the SDK instead, and consent is checked before ads are requested or
 * shown. The slots report load results through the After... callbacks, which set the readiness
 * flags that later requests and shows consult. Pausing and resuming the application hides the
 * banners, then offers the app-open ad and restores them.
 */
#include "ads/AdmobHandler.h"

#include <string>
#include <utility>

#include "ads/AdConsent.h"
#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AdmobRewardedInterstitial.h"
#include "ads/AdmobTestUnits.h"
#include "ads/UnityAdsHandler.h"
#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/mobileads/MobileAds.h"
#include "platform/sdk/mobileads/MobileAdsEventExecutor.h"

using platform::Log;
using platform::Ref;
using platform::RuntimePlatform;
using platform::mobileads::MobileAds;
using platform::mobileads::MobileAdsEventExecutor;

namespace {

using Morvane::AdmobHandler;

// The readiness flags read like fields, and only the handler writes them.
bool refuseWrite(AdmobHandler& /*handler*/, const bool& /*value*/) {
    Log::error("AdmobHandler: the readiness flags are the handler's own and cannot be set");
    return false;
}

}  // namespace

// The readiness flags are registered as properties whose setter refuses, so they can be read by
// name but not written. The load callbacks are not registered; they are called from code.
REGISTER_TYPE_AS(Morvane::AdmobHandler, "AdmobHandler") {
    type.field("isInitialized", &AdmobHandler::isInitialized)
        .field("bannerHighECPM", &AdmobHandler::bannerHighECPM)
        .field("bannerHighECPM02", &AdmobHandler::bannerHighECPM02)
        .field("bannerRectHighECPM", &AdmobHandler::bannerRectHighECPM)
        .field("appOpenHighECPM", &AdmobHandler::appOpenHighECPM)
        .field("interstitialHighECPM", &AdmobHandler::interstitialHighECPM)
        .field("rewardedInterstitialHighECPM", &AdmobHandler::rewardedInterstitialHighECPM)
        .field("rewardedHighECPM", &AdmobHandler::rewardedHighECPM)
        .property("IsAnyBannerSimpleAdReady", &AdmobHandler::IsAnyBannerSimpleAdReady, &refuseWrite)
        .property("IsAnyBannerSimpleAdReady02", &AdmobHandler::IsAnyBannerSimpleAdReady02, &refuseWrite)
        .property("IsAnyBannerRectAdReady", &AdmobHandler::IsAnyBannerRectAdReady, &refuseWrite)
        .property("IsAnyInterstitialAdReady", &AdmobHandler::IsAnyInterstitialAdReady, &refuseWrite)
        .property("IsAnyRewardedAdReady", &AdmobHandler::IsAnyRewardedAdReady, &refuseWrite)
        .property("IsAnyAppOpenAdReady", &AdmobHandler::IsAnyAppOpenAdReady, &refuseWrite)
        .operation("Initialize", &AdmobHandler::Initialize)
        .operation("SetupAdIds", &AdmobHandler::SetupAdIds)
        .operation("TestAdsIDs", &AdmobHandler::TestAdsIDs)
        .operation("InitAdmobMobileAds", &AdmobHandler::InitAdmobMobileAds)
        .operation("RequestNewBannerSimple", &AdmobHandler::RequestNewBannerSimple)
        .operation("RequestNewBannerSimple02", &AdmobHandler::RequestNewBannerSimple02)
        .operation("RequestNewBannerRect", &AdmobHandler::RequestNewBannerRect)
        .operation("ShowSimpleBanner", &AdmobHandler::ShowSimpleBanner)
        .operation("ShowSimpleBanner02", &AdmobHandler::ShowSimpleBanner02)
        .operation("ShowBannerRect", &AdmobHandler::ShowBannerRect)
        .operation("HideAllSimpleBanners", &AdmobHandler::HideAllSimpleBanners)
        .operation("HideAllSimpleBanners02", &AdmobHandler::HideAllSimpleBanners02)
        .operation("HideAllBannerRects", &AdmobHandler::HideAllBannerRects)
        .operation("RequestNewInterstitial", &AdmobHandler::RequestNewInterstitial)
        .operation("ShowInterstitial", &AdmobHandler::ShowInterstitial)
        .operation("RequestNewRewardedAd", &AdmobHandler::RequestNewRewardedAd)
        .operation("ShowRewardedAd", &AdmobHandler::ShowRewardedAd)
        .operation("RequestNewAppOpenAd", &AdmobHandler::RequestNewAppOpenAd)
        .operation("ShowAppOpenAd", &AdmobHandler::ShowAppOpenAd)
        .operation("DestroyAllAdObjects", &AdmobHandler::DestroyAllAdObjects)
        .task("WaitToShowBannerAgain", &AdmobHandler::WaitToShowBannerAgain);
}

namespace Morvane {

namespace {

constexpr const char* kTestUnitsAsset = "AdmobTestUnits";
constexpr const char* kNetwork = "ADMOB";

}  // namespace

void AdmobHandler::Initialize(int simpleBannerPos, int simpleBannerPos02, int bannerRectPos) {
    SetupAdIds(simpleBannerPos, simpleBannerPos02, bannerRectPos);
}

// Copies identifiers, names and positions into the slots and loads nothing; a slot uses them at
// its next request. A view already loaded keeps the identifier it was created with.
void AdmobHandler::SetupAdIds(int simpleBannerPos, int simpleBannerPos02, int bannerRectPos) {
    // This comes first because it overwrites the settings that are copied below. Run afterwards,
    // it would leave the slots with the settings' earlier identifiers.
    TestAdsIDs();
    const AdManager* manager = AdManager::Instance();
    const AdSettings* settings = manager != nullptr ? manager->settings.get() : nullptr;
    const RuntimePlatform running = platform::Application::platform();
    // On any other platform the slots keep the values they already have.
    if (settings == nullptr || running == RuntimePlatform::Other) {
        return;
    }
    const bool android = running == RuntimePlatform::Android;
    const auto unit = [android](const AdSettings::AdmobAd& forAndroid, const AdSettings::AdmobAd& forIPhone) {
        return android ? forAndroid.highECPMFloorID : forIPhone.highECPMFloorID;
    };
    if (AdmobBanner* banner = bannerHighECPM.get()) {
        banner->bannerAdID = unit(settings->bannerSimpleAndroid, settings->bannerSimpleIOS);
        banner->bannerName = "Banner_HighECPM";
        banner->bannerPosition = simpleBannerPos;
        banner->bannerType = BannerType::SimpleBanner;
    }
    // This slot works through its second view, so the fields ending in 02 are the ones to fill:
    // RequestNewBanner02 and ShowBanner02 never read the first set.
    if (AdmobBanner* banner = bannerHighECPM02.get()) {
        banner->bannerAdID02 = unit(settings->bannerSimpleAndroid02, settings->bannerSimpleIOS02);
        banner->bannerName02 = "Banner_HighECPM02";
        banner->bannerPosition02 = simpleBannerPos02;
        banner->bannerType02 = BannerType::SimpleBanner;
    }
    if (AdmobBanner* banner = bannerRectHighECPM.get()) {
        banner->bannerAdID = unit(settings->bannerRectAndroid, settings->bannerRectIOS);
        banner->bannerName = "BannerRect_HighECPM";
        banner->bannerPosition = bannerRectPos;
        banner->bannerType = BannerType::BannerRect;
    }
    if (AdmobAppOpenAd* slot = appOpenHighECPM.get()) {
        slot->appopenAdID = unit(settings->appOpenAndroid, settings->appOpenIOS);
        slot->appopenAdName = "AppOpen_HighECPM";
    }
    if (AdmobInterstitial* slot = interstitialHighECPM.get()) {
        slot->interstitialAdID = unit(settings->interstitialAndroid, settings->interstitialIOS);
        slot->interstitialName = "Interstitial_HighECPM";
    }
    if (AdmobRewardedInterstitial* slot = rewardedInterstitialHighECPM.get()) {
        slot->rewardedAdID = unit(settings->rewardedInterstitialAndroid, settings->rewardedInterstitialIOS);
        slot->rewardedName = "RewardedInterstitial_HighECPM";
    }
    if (AdmobRewarded* slot = rewardedHighECPM.get()) {
        slot->rewardedAdID = unit(settings->rewardedAndroid, settings->rewardedIOS);
        slot->rewardedName = "Rewarded_HighECPM";
    }
}

// Writes the test units over the settings object itself, for the running platform only, and keeps
// no copy of the earlier identifiers. Switching isTestAds off later therefore does not bring them
// back. The Unity identifiers are not touched.
void AdmobHandler::TestAdsIDs() {
    AdManager* manager = AdManager::Instance();
    AdSettings* settings = manager != nullptr ? manager->settings.get() : nullptr;
    if (settings == nullptr || !manager->isTestAds) {
        return;
    }
    const RuntimePlatform running = platform::Application::platform();
    if (running == RuntimePlatform::Other) {
        return;
    }
    // A missing or broken file has said so in the log; the settings' own identifiers then stay.
    const AdmobTestUnits* testUnits = platform::DataAsset::load<AdmobTestUnits>(kTestUnitsAsset);
    if (testUnits == nullptr) {
        return;
    }
    if (running == RuntimePlatform::Android) {
        const AdmobTestUnits::Units& units = testUnits->android;
        // One banner unit serves both simple banners and the rectangle.
        settings->bannerSimpleAndroid.highECPMFloorID = units.banner;
        settings->bannerSimpleAndroid02.highECPMFloorID = units.banner;
        settings->bannerRectAndroid.highECPMFloorID = units.banner;
        settings->appOpenAndroid.highECPMFloorID = units.appOpen;
        settings->interstitialAndroid.highECPMFloorID = units.interstitial;
        settings->rewardedInterstitialAndroid.highECPMFloorID = units.rewardedInterstitial;
        settings->rewardedAndroid.highECPMFloorID = units.rewarded;
        // There is a single native identifier for both platforms, so either branch writes the same
        // field.
        settings->NativeAdanceID = units.native;
    } else {
        const AdmobTestUnits::Units& units = testUnits->iphone;
        settings->bannerSimpleIOS.highECPMFloorID = units.banner;
        settings->bannerSimpleIOS02.highECPMFloorID = units.banner;
        settings->bannerRectIOS.highECPMFloorID = units.banner;
        settings->appOpenIOS.highECPMFloorID = units.appOpen;
        settings->interstitialIOS.highECPMFloorID = units.interstitial;
        settings->rewardedInterstitialIOS.highECPMFloorID = units.rewardedInterstitial;
        settings->rewardedIOS.highECPMFloorID = units.rewarded;
        settings->NativeAdanceID = units.native;
    }
}

// Starts the SDK, or joins a start already under way. Refused consent returns before anything is
// noted, so the wishes of such a call are lost and the caller has to ask again.
void AdmobHandler::InitAdmobMobileAds(bool requestInterstitial, bool requestRewarded) {
    if (isInitialized) {
        return;
    }
    // No network hears of this user before the consent SDK allows ads.
    if (!AdConsent::allows(kNetwork, "initialisation")) {
        return;
    }
    // One initialisation at a time, completed once: a call made while one is under way adds its requests to
    // it instead of starting another, which would repeat every request and replace the ads just loaded.
    // Each call asks for the interstitial or else the rewarded ad; joined calls keep what each one asked.
    pendingInterstitial_ = pendingInterstitial_ || requestInterstitial;
    // The interstitial wins when a call asks for both: (true, true) notes only the interstitial.
    // Two calls add up: (true, false) followed by (false, true) during one start leaves both
    // wishes set, and both ads are requested on completion.
    pendingRewarded_ = pendingRewarded_ || (!requestInterstitial && requestRewarded);
    if (initialising_) {
        return;
    }
    initialising_ = true;
    const Ref<AdmobHandler> self(this);
    MobileAds::initialize([self](const platform::mobileads::InitializationStatus& status) {
        // The completion is queued for the main thread, and the status is turned into text first,
        // so that the queued call does not depend on a reference that may have ended by then.
        MobileAdsEventExecutor::executeInUpdate(
            [self, text = status.toString()] { self.call(&AdmobHandler::initialisationComplete, text); });
    });
}

void AdmobHandler::initialisationComplete(const std::string& status) {
    Log::log("ADMOB Initialized: {}", status);
    // Set before the requests below: each of them checks it, and while it is false would turn back
    // into InitAdmobMobileAds and begin another start instead of loading an ad.
    isInitialized = true;
    initialising_ = false;
    // Reading and clearing go together, so the wishes are spent here even when consent is refused
    // just below.
    const bool requestInterstitial = std::exchange(pendingInterstitial_, false);
    const bool requestRewarded = std::exchange(pendingRewarded_, false);
    MobileAds::setIosAppPauseOnBackground(true);
    // Consent withdrawn while the SDK started: the banners come back with it, the rest when a screen asks.
    if (!AdConsent::allows(kNetwork, "first requests")) {
        return;
    }
    // The app-open ad and all three banners are requested whatever the callers asked for, which is
    // why a banner request that only started the SDK need not be repeated.
    RequestNewAppOpenAd();
    RequestNewBannerSimple();
    RequestNewBannerSimple02();
    RequestNewBannerRect();
    if (requestInterstitial) {
        RequestNewInterstitial();
    }
    if (requestRewarded) {
        RequestNewRewardedAd();
    }
}

// The common gate of the banner requests: true means the caller should load now. Before
// initialisation it starts the SDK, with an interstitial wish, and answers false, because
// completion requests every banner anyway. Afterwards it is true only for a banner not marked
// ready and with consent given.
bool AdmobHandler::bannerWanted(bool ready) {
    if (!isInitialized) {
        InitAdmobMobileAds(true, false);
        return false;
    }
    return !ready && AdConsent::allows(kNetwork, "banner request");
}

void AdmobHandler::RequestNewBannerSimple() {
    if (bannerWanted(isAnyBannerSimpleAdReady_)) {
        // Takes down the Unity banner as well as the AdMob one, since either may be filling the
        // simple banner's place.
        HideAllSimpleBanners();
        bannerHighECPM.call(&AdmobBanner::RequestNewBanner);
    }
}

void AdmobHandler::RequestNewBannerSimple02() {
    if (bannerWanted(isAnyBannerSimpleAdReady02_)) {
        bannerHighECPM02.call(&AdmobBanner::HideBanner02);
        bannerHighECPM02.call(&AdmobBanner::RequestNewBanner02);
    }
}

void AdmobHandler::RequestNewBannerRect() {
    if (bannerWanted(isAnyBannerRectAdReady_)) {
        bannerRectHighECPM.call(&AdmobBanner::HideBanner);
        bannerRectHighECPM.call(&AdmobBanner::RequestNewBanner);
    }
}

// Tries three things in turn: the AdMob banner if loaded, the Unity banner if that one is loaded,
// and otherwise a new AdMob request. The request loads hidden, so the banner appears only on a
// later show call. Before initialisation the call just starts the SDK and shows nothing.
void AdmobHandler::ShowSimpleBanner() {
    if (!isInitialized) {
        InitAdmobMobileAds(false, false);
        return;
    }
    if (!AdConsent::allows(kNetwork, "banner")) {
        return;
    }
    // Looks at the slot's own loaded flag, which the view's events keep, and not at the handler's
    // readiness flag.
    if (AdmobBanner* banner = bannerHighECPM.get(); banner != nullptr && banner->isBannerLoaded) {
        banner->ShowBanner();
        return;
    }
    AdManager* manager = AdManager::Instance();
    const UnityAdsHandler* unity = manager != nullptr ? manager->unityAdsHandler.get() : nullptr;
    if (unity != nullptr && unity->isBannerLoaded) {
        manager->ShowBannerUnity(true);
        return;
    }
    RequestNewBannerSimple();
}

// Follows ShowSimpleBanner without the Unity fallback: when the second banner is not loaded, a new
// one is requested straight away.
void AdmobHandler::ShowSimpleBanner02() {
    if (!isInitialized) {
        InitAdmobMobileAds(false, false);
        return;
    }
    if (!AdConsent::allows(kNetwork, "banner")) {
        return;
    }
    if (AdmobBanner* banner = bannerHighECPM02.get(); banner != nullptr && banner->isBannerLoaded02) {
        banner->ShowBanner02();
        return;
    }
    RequestNewBannerSimple02();
}

void AdmobHandler::ShowBannerRect() {
    if (!isInitialized) {
        InitAdmobMobileAds(false, false);
        return;
    }
    if (!AdConsent::allows(kNetwork, "banner")) {
        return;
    }
    // The rectangle uses the first view of its own slot, hence ShowBanner and isBannerLoaded
    // without a suffix.
    if (AdmobBanner* banner = bannerRectHighECPM.get(); banner != nullptr && banner->isBannerLoaded) {
        banner->ShowBanner();
        return;
    }
    RequestNewBannerRect();
}

void AdmobHandler::HideAllSimpleBanners() {
    bannerHighECPM.call(&AdmobBanner::HideBanner);
    // ShowSimpleBanner may have put up the Unity banner in place of the AdMob one, so hiding the
    // simple banner has to reach both.
    if (AdManager* manager = AdManager::Instance()) {
        manager->ShowBannerUnity(false);
    }
}

void AdmobHandler::HideAllSimpleBanners02() {
    bannerHighECPM02.call(&AdmobBanner::HideBanner02);
}

void AdmobHandler::HideAllBannerRects() {
    bannerRectHighECPM.call(&AdmobBanner::HideBanner);
}

// Before initialisation the wish is passed on to the start, which requests the interstitial on
// completion. Later, an interstitial already marked ready is kept rather than loaded again.
void AdmobHandler::RequestNewInterstitial() {
    if (!isInitialized) {
        InitAdmobMobileAds(true, false);
        return;
    }
    if (isAnyInterstitialAdReady_ || !AdConsent::allows(kNetwork, "interstitial request")) {
        return;
    }
    interstitialHighECPM.call(&AdmobInterstitial::RequestNewAd);
}

bool AdmobHandler::ShowInterstitial() {
    // The ad held stays ready for when consent is given again.
    if (!AdConsent::allows(kNetwork, "interstitial")) {
        return false;
    }
    Log::log("Showing interstitial ad xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.");
    if (!isAnyInterstitialAdReady_) {
        return false;
    }
    // Cleared before the show, so one loaded ad is offered once: a second call returns false until
    // a load callback sets the flag again.
    isAnyInterstitialAdReady_ = false;
    return interstitialHighECPM.call(&AdmobInterstitial::ShowAd);
}

// Unlike the interstitial request, this goes ahead even when an ad is marked ready. The
// rewarded-interstitial slot is asked first; the plain rewarded slot gets its turn in
// AfterRewardedInterstitialLoadCallback if that load fails.
void AdmobHandler::RequestNewRewardedAd() {
    if (!isInitialized) {
        InitAdmobMobileAds(false, true);
        return;
    }
    if (!AdConsent::allows(kNetwork, "rewarded request")) {
        return;
    }
    // False until a load callback reports a result, so the flag does not vouch for an ad that is
    // being replaced.
    isAnyRewardedAdReady_ = false;
    rewardedInterstitialHighECPM.call(&AdmobRewardedInterstitial::RequestNewAd);
}

bool AdmobHandler::ShowRewardedAd() {
    if (!AdConsent::allows(kNetwork, "rewarded ad")) {
        return false;
    }
    // The plain rewarded ad is tried only when the rewarded interstitial reports false, so a
    // single call never shows both.
    return rewardedInterstitialHighECPM.call(&AdmobRewardedInterstitial::ShowAd) ||
           rewardedHighECPM.call(&AdmobRewarded::ShowAd);
}

// Also reached from AdmobAppOpenAd when its shown ad closes, which is how the next one gets
// loaded.
void AdmobHandler::RequestNewAppOpenAd() {
    if (!isInitialized) {
        InitAdmobMobileAds(false, false);
        return;
    }
    if (!AdConsent::allows(kNetwork, "app-open request")) {
        return;
    }
    isAnyAppOpenAdReady_ = false;
    appOpenHighECPM.call(&AdmobAppOpenAd::RequestNewAd);
}

void AdmobHandler::ShowAppOpenAd() {
    if (!AdConsent::allows(kNetwork, "app-open ad")) {
        return;
    }
    // The flag drops even if the slot shows nothing, and rises again with the next successful
    // load.
    isAnyAppOpenAdReady_ = false;
    // IsLoaded stays true once an ad has been loaded, so it only rules out a slot that never had
    // one. ShowAdIfAvailable makes the real check for a spent or expired ad.
    if (AdmobAppOpenAd* slot = appOpenHighECPM.get(); slot != nullptr && slot->IsLoaded()) {
        slot->ShowAdIfAvailable();
    }
}

// A failed load leads to the second rewarded source. For example, a report of false from the slot
// held here clears the flag and requests the plain rewarded ad; if that loads,
// AfterRewardedLoadCallback sets the same flag to true. The screens thus see one readiness for
// both sources. A failure reported by a slot other than the one held here requests nothing.
void AdmobHandler::AfterRewardedInterstitialLoadCallback(AdmobRewardedInterstitial* admobRewardedInterstitial,
                                                         bool isLoaded) {
    isAnyRewardedAdReady_ = isLoaded;
    if (!isLoaded && admobRewardedInterstitial != nullptr &&
        rewardedInterstitialHighECPM.get() == admobRewardedInterstitial &&
        AdConsent::allows(kNetwork, "rewarded request")) {
        rewardedHighECPM.call(&AdmobRewarded::RequestNewAd);
    }
}

void AdmobHandler::AfterBannerLoadCallback(AdmobBanner* /*admobBanner*/, bool isLoaded,
                                           BannerType bannerType) {
    if (bannerType == BannerType::BannerRect) {
        isAnyBannerRectAdReady_ = isLoaded;
        if (!isLoaded) {
            isAnyBannerSimpleAdReady_ = false;
        }
    } else if (bannerType == BannerType::SimpleBanner) {
        isAnyBannerSimpleAdReady_ = isLoaded;
        // The AdMob banner has precedence for the simple banner's place, so the Unity one standing
        // in for it is told to go.
        if (isLoaded) {
            if (AdManager* manager = AdManager::Instance()) {
                manager->ShowBannerUnity(false);
            }
        }
    }
}

void AdmobHandler::AfterBannerLoadCallback02(AdmobBanner* /*admobBanner*/) {}

void AdmobHandler::AfterInterstitialLoadCallback(AdmobInterstitial* /*admobInterstitial*/, bool isLoaded) {
    isAnyInterstitialAdReady_ = isLoaded;
}

void AdmobHandler::AfterRewardedLoadCallback(AdmobRewarded* /*admobRewarded*/, bool isLoaded) {
    isAnyRewardedAdReady_ = isLoaded;
}

void AdmobHandler::AfterAppOpenLoadCallback(AdmobAppOpenAd* /*admobAppOpenAd*/, bool isLoaded) {
    isAnyAppOpenAdReady_ = isLoaded;
}

// Going to the background hides the banners, so that they are off the screen when the app-open ad
// appears on return. Coming back offers that ad and then starts the task that restores the
// banners. With appopenAfterInit off, the return does neither.
void AdmobHandler::onApplicationPause(bool pauseStatus) {
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (pauseStatus) {
        manager->HideBannersForAppopen();
    } else if (manager->appopenAfterInit) {
        ShowAppOpenAd();
        startTask(WaitToShowBannerAgain());
    }
}

// Restores the banners whose showing flags are set in the manager, using the manager's own show
// methods so that they take the usual route, consent check included.
platform::Task AdmobHandler::WaitToShowBannerAgain() {
    co_await platform::WaitForRealSeconds{0};
    // Looked up after the wait and not carried across it, so a manager that has gone meanwhile
    // simply ends the task.
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr) {
        co_return;
    }
    if (manager->isShowingBanner) {
        manager->ShowBanner();
    }
    if (manager->isShowingBanner02) {
        manager->ShowBanner02();
    }
    if (manager->isShowingBannerRect) {
        manager->ShowAdmobBannerRectangle();
    }
}

void AdmobHandler::DestroyAllAdObjects() {
    for (const Ref<AdmobBanner>& slot : {bannerHighECPM, bannerHighECPM02, bannerRectHighECPM}) {
        if (AdmobBanner* banner = slot.get(); banner != nullptr && banner->bannerView) {
            // This call clears the slot's loaded and showing flags too, so a later
            // ShowSimpleBanner does not try to show a view that no longer exists.
            banner->DestroyBannerAdObject();
        }
    }
    // Slots holding no ad are passed over, so calling this again does no harm.
    if (AdmobAppOpenAd* slot = appOpenHighECPM.get(); slot != nullptr && slot->appOpenAd) {
        slot->DestroyAd();
    }
    if (AdmobInterstitial* slot = interstitialHighECPM.get(); slot != nullptr && slot->interstitialAd) {
        slot->DestroyAd();
    }
    if (AdmobRewardedInterstitial* slot = rewardedInterstitialHighECPM.get();
        slot != nullptr && slot->rewardedInterstitialAd) {
        slot->DestroyAd();
    }
}

}  // namespace Morvane
