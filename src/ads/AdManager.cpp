/*
 * Runs the game's ads from one component that outlives scene changes: it finds the AdMob and Unity
 * Ads handlers among its children, starts them when consent allows and passes requests on to them.
 * Three flags remember which AdMob banners the game wants, so that update can answer a change of
 * consent by hiding what is up or by bringing the wanted banners back. Full-screen ads run as
 * tasks that walk a configured sequence of networks until one shows its ad. RewardUser grants what
 * OnRewardEarned holds, while OnRewardedAdNotAvailable tells the game that no video came.
 */
#include "ads/AdManager.h"

#include <array>
#include <utility>

#include "ads/AdConsent.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobHandler.h"
#include "ads/GoogleMobileAdsConsentControllerSS.h"
#include "ads/UnityAdsHandler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/mobileads/AdLoader.h"
#include "platform/sdk/mobileads/MobileAds.h"

using Morvane::VideoRewardType;
using platform::Engine;
using platform::Log;

REGISTER_ENUM(VideoRewardType, {{"NONE", VideoRewardType::NONE},
                                {"EXTRA_TIME", VideoRewardType::EXTRA_TIME},
                                {"COINS", VideoRewardType::COINS},
                                {"XCOINS", VideoRewardType::XCOINS},
                                {"ONETIME_WEAPON", VideoRewardType::ONETIME_WEAPON},
                                {"XADS_FOR_WEAPON_UNLOCK", VideoRewardType::XADS_FOR_WEAPON_UNLOCK}});

REGISTER_TYPE_AS(Morvane::AdManager, "AdManager") {
    using Morvane::AdManager;
    type.field("Day", &AdManager::Day)
        .field("Month", &AdManager::Month)
        .field("Year", &AdManager::Year)
        .field("isTestAds", &AdManager::isTestAds)
        .field("MenuSceneName", &AdManager::MenuSceneName)
        .field("_consentController", &AdManager::_consentController)
        .field("settings", &AdManager::settings)
        .field("admobHandler", &AdManager::admobHandler)
        .field("unityAdsHandler", &AdManager::unityAdsHandler)
        .field("caseSwitchInteger", &AdManager::caseSwitchInteger)
        .field("caseSwitchInteger02", &AdManager::caseSwitchInteger02)
        .field("videoRewardType", &AdManager::videoRewardType)
        .field("freeOneTimeWeaponIndex", &AdManager::freeOneTimeWeaponIndex)
        .field("appopenAfterInit", &AdManager::appopenAfterInit)
        .field("isShowingBanner", &AdManager::isShowingBanner)
        .field("isShowingBanner02", &AdManager::isShowingBanner02)
        .field("isShowingBannerRect", &AdManager::isShowingBannerRect)
        .field("interstitialAdSequences", &AdManager::interstitialAdSequences)
        .field("rewardedAdSequences", &AdManager::rewardedAdSequences)
        .field("adLoadingCanvas", &AdManager::adLoadingCanvas)
        .field("closeButton", &AdManager::closeButton)
        .field("NativeAdCanvas", &AdManager::NativeAdCanvas)
        .field("NativeAdvance_Small", &AdManager::NativeAdvance_Small)
        .field("NativeAdvance_Med", &AdManager::NativeAdvance_Med)
        .field("NativeAdvance_Large", &AdManager::NativeAdvance_Large)
        .field("nativeAdLoaded_small", &AdManager::nativeAdLoaded_small)
        .field("nativeAdLoaded_med", &AdManager::nativeAdLoaded_med)
        .field("nativeAdLoaded_large", &AdManager::nativeAdLoaded_large)
        .field("requests", &AdManager::requests)
        .operation("InitializeNetworks", &AdManager::InitializeNetworks)
        .operation("ShowBanner", &AdManager::ShowBanner)
        .operation("HideBanner", &AdManager::HideBanner)
        .operation("ShowBanner02", &AdManager::ShowBanner02)
        .operation("HideBanner02", &AdManager::HideBanner02)
        .operation("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle)
        .operation("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle)
        .operation("ShowBannerSimpleAdmob", &AdManager::ShowBannerSimpleAdmob)
        .operation("ShowBannerRectAdmob", &AdManager::ShowBannerRectAdmob)
        .operation("ShowBannerUnity", &AdManager::ShowBannerUnity)
        .operation("HideAllBanners", &AdManager::HideAllBanners)
        .operation("HideAllBannerRects", &AdManager::HideAllBannerRects)
        .operation("RequestUnityBanner", &AdManager::RequestUnityBanner)
        .operation("HideBannersForAppopen", &AdManager::HideBannersForAppopen)
        .operation("PositionBannerSimpleInteger", &AdManager::PositionBannerSimpleInteger)
        .operation("PositionBannerSimpleInteger02", &AdManager::PositionBannerSimpleInteger02)
        .operation("RequestInterstitial", &AdManager::RequestInterstitial)
        .operation("RequestInterstitialDelayed", &AdManager::RequestInterstitialDelayed)
        .operation("ExecuteSequence_Interstitial", &AdManager::ExecuteSequence_Interstitial)
        .operation("ExecuteSequence_Rewarded",
                   static_cast<void (AdManager::*)(int)>(&AdManager::ExecuteSequence_Rewarded))
        .operation("RewardUser", &AdManager::RewardUser)
        .operation("UpdaterRewardType", &AdManager::UpdaterRewardType)
        .operation("ShowAdsForTimeCheck", &AdManager::ShowAdsForTimeCheck)
        .operation("ShowNativeAdvance_Small", &AdManager::ShowNativeAdvance_Small)
        .operation("ShowNativeAdvance_Med", &AdManager::ShowNativeAdvance_Med)
        .operation("ShowNativeAdvance_Large", &AdManager::ShowNativeAdvance_Large)
        .operation("HideNativeAdvance_Small", &AdManager::HideNativeAdvance_Small)
        .operation("HideNativeAdvance_Med", &AdManager::HideNativeAdvance_Med)
        .operation("HideNativeAdvance_Large", &AdManager::HideNativeAdvance_Large)
        .operation("ClearRequests", &AdManager::ClearRequests)
        .task("LoadMenuScene", &AdManager::LoadMenuScene);
}

namespace Morvane {

namespace {

void setActive(const platform::ObjectRef& object, bool active) {
    if (platform::GameObject* target = object.get()) {
        target->setActive(active);
    }
}

// The position code the handlers take: the position's value plus one; none for a value outside the list.
int positionCode(BannersPosition position, int remembered) {
    // A value of 0 gives code 1. A negative value, or one above TopRight, gives back the
    // remembered code, so the caller's field keeps what it held.
    const auto value = static_cast<int>(position);
    return value >= 0 && value <= static_cast<int>(BannersPosition::TopRight) ? value + 1 : remembered;
}

}  // namespace

void AdManager::awake() {
    // The manager must survive the scene change that LoadMenuScene makes: its tasks, handlers and
    // banner flags are needed in later scenes too.
    Engine::current().world().markPersistent(gameObject());
    setActive(adLoadingCanvas, false);
    setActive(closeButton, false);
    InitializeNetworks();
    releaseDate = platform::LocalDateTime{.year = Year, .month = Month, .day = Day};
    if (!releaseDate.valid()) {
        Log::error("AdManager: the release date {}-{}-{} is not a date", Year, Month, Day);
    }
    platform::Screen::setSleepTimeout(platform::Screen::kNeverSleep);
}

void AdManager::InitializeNetworks() {
    admobHandler = gameObject().getComponentInChildren<AdmobHandler>();
    unityAdsHandler = gameObject().getComponentInChildren<UnityAdsHandler>();
    if (admobHandler.empty() || unityAdsHandler.empty()) {
        Log::error("Admob, Unity or Chartboost Ad Handler/Manager is missing!");
        return;
    }
    // The simple and the rectangle position share caseSwitchInteger, so each code is copied to a
    // local before the next call overwrites the field. With a simple position of 0 the field
    // becomes 1 and simple is 1; a rectangle position outside the list would then return that same
    // 1. After these calls the field holds the rectangle's code.
    const int simple = PositionBannerSimpleInteger();
    const int simple02 = PositionBannerSimpleInteger02();
    const int rect = PositionBannerRectInteger();
    admobHandler.get()->SetupAdIds(simple, simple02, rect);
    // Without consent the second network waits; the consent callback starts it.
    unityAdsHandler.get()->InitUnityAds();
}

void AdManager::start() {
    setActive(NativeAdCanvas, true);
    setActive(NativeAdvance_Small, false);
    setActive(NativeAdvance_Med, false);
    setActive(NativeAdvance_Large, false);
    setActive(adLoadingCanvas, false);

    platform::mobileads::MobileAds::setIosAppPauseOnBackground(true);
    // Ad callbacks write this component's fields without a lock, as the native ad loader's does,
    // so they have to arrive on the main thread.
    platform::mobileads::MobileAds::setRaiseAdEventsOnMainThread(true);

    // Consent settled on an earlier run is enough to start at once, without waiting for the answer
    // to GatherConsent.
    if (canRequestAds()) {
        admobHandler.call(&AdmobHandler::InitAdmobMobileAds, true, true);
    }
    // update acts on a difference from this value. Taking the present state before consent is
    // gathered keeps the first frame from treating old consent as new, yet lets an answer that
    // comes later be noticed.
    adsAllowed_ = canRequestAds();
    Log::log("Google Mobile Ads gathering consent.");
    const platform::Ref<AdManager> self(this);
    _consentController.call(
        &GoogleMobileAdsConsentControllerSS::GatherConsent,
        [self](const std::string& error) { self.call(&AdManager::OnConsentGathered, error); });

    // Whatever consent does, the menu comes on time. Only the boot scene's manager names the menu; one
    // placed elsewhere just takes requests.
    if (!MenuSceneName.empty()) {
        startTask(LoadMenuScene());
    }
}

void AdManager::OnConsentGathered(const std::string& error) {
    if (!error.empty()) {
        Log::error("Failed to gather consent with error: {}", error);
    } else {
        Log::log("Google Mobile Ads consent updated.");
    }
    // An error does not rule out ads: consent from an earlier run may still hold, so the SDK is
    // asked either way. When this answer turned consent on, update notices the change too and
    // repeats both calls, so they must bear being made twice.
    if (canRequestAds()) {
        admobHandler.call(&AdmobHandler::InitAdmobMobileAds, true, true);
        // A start already under way (consent settled on an earlier run) is not started again.
        unityAdsHandler.call(&UnityAdsHandler::InitUnityAds);
    }
}

bool AdManager::canRequestAds() const {
    return platform::ConsentInformation::canRequestAds();
}

void AdManager::update() {
    // Polling catches a change from whatever side it came. With adsAllowed_ false and consent now
    // true, the given branch runs once; the next frame finds the two equal and returns.
    const bool allowed = canRequestAds();
    if (allowed == adsAllowed_) {
        return;
    }
    adsAllowed_ = allowed;
    // A wishes task may still be waiting from the last time consent was given. Left running, it
    // could show a banner after a withdrawal, or work beside the new task after a quick off and
    // on.
    stopTask(bannerWishes_);
    if (allowed) {
        consentGiven();
    } else {
        consentWithdrawn();
    }
}

// However consent came (the first form answered late, or the privacy options), the networks start if they
// have not, and the screen's banner wishes, stated while ads waited, are honoured.
void AdManager::consentGiven() {
    Log::log("Google Mobile Ads consent given: ads may be requested.");
    admobHandler.call(&AdmobHandler::InitAdmobMobileAds, true, true);
    unityAdsHandler.call(&UnityAdsHandler::InitUnityAds);
    bannerWishes_ = startTask(HonourBannerWishes());
}

// What is on screen goes; the wishes stay, for when consent is given again. Every request and show that
// follows waits for consent on its own.
void AdManager::consentWithdrawn() {
    Log::log("Google Mobile Ads consent withdrawn: no ad is requested or shown until it is given again.");
    // HideBannersForAppopen hides the banners without touching the isShowing flags, where
    // HideBanner and HideBanner02 would clear them and lose the wishes.
    HideBannersForAppopen();
    HideNativeAdvance_Small();
    HideNativeAdvance_Med();
    HideNativeAdvance_Large();
}

platform::Task AdManager::HonourBannerWishes() {
    struct Wish {
        // A reference, so each pass reads the flag as it stands: a HideBanner call made while the
        // task waits drops that wish, and a ShowBanner call adds one.
        const bool& wanted;
        bool (*loaded)(const AdmobHandler&);
        void (AdmobHandler::*show)();
        bool up = false;
    };
    std::array<Wish, 3> wishes{{
        {isShowingBanner,
         [](const AdmobHandler& handler) {
             const AdmobBanner* slot = handler.bannerHighECPM.get();
             return slot != nullptr && slot->isBannerLoaded;
         },
         &AdmobHandler::ShowSimpleBanner},
        {isShowingBanner02,
         [](const AdmobHandler& handler) {
             const AdmobBanner* slot = handler.bannerHighECPM02.get();
             return slot != nullptr && slot->isBannerLoaded02;
         },
         &AdmobHandler::ShowSimpleBanner02},
        {isShowingBannerRect,
         [](const AdmobHandler& handler) {
             const AdmobBanner* slot = handler.bannerRectHighECPM.get();
             return slot != nullptr && slot->isBannerLoaded;
         },
         &AdmobHandler::ShowBannerRect},
    }};
    // A first start of AdMob asks for every banner itself; AdMob already up is asked once for those it does
    // not hold, since their requests were refused while consent was away.
    bool askForMissing = admobHandler && admobHandler.get()->isInitialized;
    const double giveUpAt = platform::Time::realtimeSinceStartup() + kBannerWishSeconds;
    while (platform::Time::realtimeSinceStartup() < giveUpAt) {
        AdmobHandler* handler = admobHandler.get();
        if (handler == nullptr) {
            co_return;
        }
        if (handler->isInitialized) {
            bool waiting = false;
            // Take a wanted banner that is not loaded while askForMissing is true: show is called,
            // which asks for it, up stays false and waiting becomes true. The next pass has
            // askForMissing false, so show is not repeated until loaded turns true; then the
            // banner is shown, up is set and it no longer counts as waiting.
            for (Wish& wish : wishes) {
                if (wish.up || !wish.wanted) {
                    continue;
                }
                const bool loaded = wish.loaded(*handler);
                if (loaded || askForMissing) {
                    (handler->*wish.show)();
                }
                wish.up = loaded;
                waiting = waiting || !loaded;
            }
            // Cleared after the loop over the wishes, not inside it, so that each missing banner
            // gets its one request.
            askForMissing = false;
            if (!waiting) {
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

void AdManager::onDisable() {
    if (AdmobHandler* handler = admobHandler.get()) {
        handler->HideAllSimpleBanners();
        handler->HideAllBannerRects();
    }
}

void AdManager::onDestroy() {
    admobHandler.call(&AdmobHandler::DestroyAllAdObjects);
}

platform::Task AdManager::LoadMenuScene() {
    // The app-open ad is asked for after 1 s and the menu is loaded 9 + 0.5 s later, 10.5 s from
    // the start, which leaves the ad that time to load. Real seconds keep this schedule
    // independent of the game's time scale.
    co_await platform::WaitForRealSeconds{1};
    record("RequestNewAppOpenAd");
    admobHandler.call(&AdmobHandler::RequestNewAppOpenAd);
    co_await platform::WaitForRealSeconds{9};
    co_await platform::WaitForRealSeconds{0.5f};
    // The rest of the game expects the menu once; a second run of this task only waits.
    if (!menuLoaded_) {
        menuLoaded_ = true;
        Engine::current().scenes().loadScene(MenuSceneName);
    }
}

// Banners.

void AdManager::ShowBanner() {
    record("ShowBanner");
    // The flag is set even when the handler cannot show anything yet; HonourBannerWishes reads it
    // once consent is given.
    isShowingBanner = true;
    admobHandler.call(&AdmobHandler::ShowSimpleBanner);
}

void AdManager::HideBanner() {
    record("HideBanner");
    isShowingBanner = false;
    admobHandler.call(&AdmobHandler::HideAllSimpleBanners);
}

void AdManager::ShowBanner02() {
    record("ShowBanner02");
    isShowingBanner02 = true;
    admobHandler.call(&AdmobHandler::ShowSimpleBanner02);
}

void AdManager::HideBanner02() {
    record("HideBanner02");
    isShowingBanner02 = false;
    if (AdmobHandler* handler = admobHandler.get()) {
        handler->bannerHighECPM02.call(&AdmobBanner::HideBanner02);
    }
}

void AdManager::ShowAdmobBannerRectangle() {
    record("ShowAdmobBannerRectangle");
    // Before the release date the call is written down but leaves no wish behind, so consent given
    // later does not show the rectangle either.
    if (ShowAdsForTimeCheck()) {
        isShowingBannerRect = true;
        admobHandler.call(&AdmobHandler::ShowBannerRect);
    }
}

void AdManager::HideAdmobBannerRectangle() {
    record("HideAdmobBannerRectangle");
    if (ShowAdsForTimeCheck()) {
        isShowingBannerRect = false;
        if (AdmobHandler* handler = admobHandler.get()) {
            handler->bannerRectHighECPM.call(&AdmobBanner::HideBanner);
        }
    }
}

void AdManager::ShowBannerSimpleAdmob(bool show) {
    // Goes straight to the handler and changes no isShowing flag and no request record, as do
    // ShowBannerRectAdmob and ShowBannerUnity. What is shown this way is not remembered as a wish.
    if (show) {
        admobHandler.call(&AdmobHandler::ShowSimpleBanner);
    } else {
        admobHandler.call(&AdmobHandler::HideAllSimpleBanners);
    }
}

void AdManager::ShowBannerRectAdmob(bool show) {
    if (show) {
        admobHandler.call(&AdmobHandler::ShowBannerRect);
    } else if (AdmobHandler* handler = admobHandler.get()) {
        handler->bannerRectHighECPM.call(&AdmobBanner::HideBanner);
    }
}

void AdManager::ShowBannerUnity(bool show) {
    if (show) {
        unityAdsHandler.call(&UnityAdsHandler::ShowBanner);
    } else {
        unityAdsHandler.call(&UnityAdsHandler::HideBanner);
    }
}

void AdManager::HideAllBanners() {
    // These direct calls leave isShowingBanner as it was, so a banner hidden here still counts as
    // wanted when consent is next given.
    ShowBannerSimpleAdmob(false);
    ShowBannerUnity(false);
}

void AdManager::HideAllBannerRects() {
    ShowBannerRectAdmob(false);
}

void AdManager::RequestUnityBanner() {
    unityAdsHandler.call(&UnityAdsHandler::RequestNewBanner);
}

void AdManager::HideBannersForAppopen() {
    if (AdmobHandler* handler = admobHandler.get()) {
        handler->HideAllSimpleBanners();
        handler->bannerHighECPM02.call(&AdmobBanner::HideBanner02);
        handler->bannerRectHighECPM.call(&AdmobBanner::HideBanner);
    }
}

int AdManager::PositionBannerSimpleInteger() {
    if (const AdSettings* adSettings = settings.get()) {
        // Without settings the last code is returned as it stands, and a position outside the list
        // changes nothing.
        caseSwitchInteger = positionCode(adSettings->bannerSimplePosition, caseSwitchInteger);
    }
    return caseSwitchInteger;
}

int AdManager::PositionBannerSimpleInteger02() {
    if (const AdSettings* adSettings = settings.get()) {
        caseSwitchInteger02 = positionCode(adSettings->bannerSimplePosition02, caseSwitchInteger02);
    }
    return caseSwitchInteger02;
}

int AdManager::PositionBannerRectInteger() {
    if (const AdSettings* adSettings = settings.get()) {
        caseSwitchInteger = positionCode(adSettings->bannerRectPosition, caseSwitchInteger);
    }
    return caseSwitchInteger;
}

// Full-screen ads.

void AdManager::RequestInterstitial() {
    record("RequestInterstitial");
    requestInterstitialFromNetworks();
}

void AdManager::requestInterstitialFromNetworks() {
    admobHandler.call(&AdmobHandler::RequestNewInterstitial);
    unityAdsHandler.call(&UnityAdsHandler::RequestNewInterstitial);
}

void AdManager::RequestInterstitialDelayed(float delayTime) {
    record("RequestInterstitialDelayed(" + platform::floatType()->format(&delayTime) + ")");
    startTask(RequestInterstitialAfter(delayTime));
}

platform::Task AdManager::RequestInterstitialAfter(float delayTime) {
    co_await platform::WaitForSeconds{delayTime};
    // Already written down as the delayed request.
    requestInterstitialFromNetworks();
}

void AdManager::ExecuteSequence_Interstitial(int sequenceNo) {
    record("ExecuteSequence_Interstitial(" + std::to_string(sequenceNo) + ")");
    startTask(InterstitialSequence(sequenceNo));
}

void AdManager::ExecuteSequence_Rewarded(int sequenceNo, VideoRewardType rewardType, int oneTimeWeaponIndex) {
    // Stored first because RewardStep reads them after the video, when this call has long
    // returned. There is one slot for each, so a second call before the reward replaces the first
    // one's values.
    videoRewardType = rewardType;
    freeOneTimeWeaponIndex = oneTimeWeaponIndex;
    ExecuteSequence_Rewarded(sequenceNo);
}

void AdManager::ExecuteSequence_Rewarded(int sequenceNo) {
    startTask(RewardedSequence(sequenceNo));
}

platform::Task AdManager::InterstitialSequence(int sequenceNo) {
    co_await platform::EndOfFrame{};
    if (sequenceNo < 0 || static_cast<std::size_t>(sequenceNo) >= interstitialAdSequences.size()) {
        Log::error("AdManager: there is no interstitial sequence {}", sequenceNo);
        co_return;
    }
    bool sequenceCompleted = false;
    // A copy, because the task is suspended between networks and interstitialAdSequences may
    // change meanwhile.
    const std::vector<ADNetWork> networks = interstitialAdSequences[sequenceNo].adNetworks;
    for (const ADNetWork network : networks) {
        // For the list ADMOB, UNITY: if AdMob shows its ad, the task ends one frame end later and
        // Unity is not asked. If it does not, two frame ends pass and Unity gets its try. When
        // neither shows, the task runs out without a callback.
        if (network == ADNetWork::ADMOB) {
            sequenceCompleted = admobHandler.call(&AdmobHandler::ShowInterstitial);
        } else if (network == ADNetWork::UNITY && !sequenceCompleted) {
            sequenceCompleted = unityAdsHandler.call(&UnityAdsHandler::ShowInterstitialAd);
        }
        co_await platform::EndOfFrame{};
        if (sequenceCompleted) {
            co_return;
        }
        co_await platform::EndOfFrame{};
    }
    co_await platform::EndOfFrame{};
}

platform::Task AdManager::RewardedSequence(int sequenceNo) {
    // Without consent no network may be asked for a video: no overlay to wait behind.
    if (!canRequestAds()) {
        Log::log("AdManager: a rewarded video waits for consent.");
        if (OnRewardedAdNotAvailable) {
            OnRewardedAdNotAvailable();
        }
        co_return;
    }
    admobHandler.call(&AdmobHandler::RequestNewRewardedAd);
    unityAdsHandler.call(&UnityAdsHandler::RequestNewRewardedAd);

    // The overlay watches AdMob only: with just a Unity Ads video it waits the whole 8 s.
    float secondsWaited = 0;
    setActive(adLoadingCanvas, true);
    setActive(closeButton, false);
    // Time is unscaled, so the overlay also ends while the game's time scale is 0. With frames of
    // 0.5 s, frame 14 brings the count to 7.0, which is not yet above 7; frame 15 makes 7.5 and
    // shows the close button; frame 16 makes 8.0 and ends the wait.
    while (!admobHandler.call(&AdmobHandler::IsAnyRewardedAdReady) && secondsWaited < 8) {
        secondsWaited += platform::Time::unscaledDeltaTime();
        if (secondsWaited > 7 && closeButton && !closeButton.get()->activeSelf()) {
            setActive(closeButton, true);
        }
        co_await platform::EndOfFrame{};
    }
    // The overlay goes before the sequence is looked at, so none of the exits below can leave it
    // covering the screen.
    setActive(closeButton, false);
    setActive(adLoadingCanvas, false);
    co_await platform::EndOfFrame{};

    if (sequenceNo < 0 || static_cast<std::size_t>(sequenceNo) >= rewardedAdSequences.size()) {
        Log::error("AdManager: there is no rewarded sequence {}", sequenceNo);
        // The stored grant is dropped, or the reward of a later video would hand out this one.
        OnRewardEarned = nullptr;
        co_return;
    }
    bool sequenceCompleted = false;
    const std::vector<ADNetWork> networks = rewardedAdSequences[sequenceNo].adNetworks;
    // The sequence runs even when the wait timed out, which is how a Unity video gets its turn
    // when AdMob has none.
    for (const ADNetWork network : networks) {
        if (network == ADNetWork::ADMOB) {
            sequenceCompleted = admobHandler.call(&AdmobHandler::ShowRewardedAd);
        } else if (network == ADNetWork::UNITY && !sequenceCompleted) {
            sequenceCompleted = unityAdsHandler.call(&UnityAdsHandler::ShowRewardedAd);
        }
        if (sequenceCompleted) {
            // OnRewardEarned stays set here: a network took the video on, and RewardStep takes the
            // grant when RewardUser is called.
            co_return;
        }
        co_await platform::EndOfFrame{};
    }
    OnRewardEarned = nullptr;  // nothing was watched, so a later reward is not this one's
    // Called after OnRewardEarned is cleared, so a listener that asks for another video here and
    // sets a new grant does not lose it.
    if (OnRewardedAdNotAvailable) {
        OnRewardedAdNotAvailable();
    }
    co_await platform::EndOfFrame{};
}

void AdManager::RewardUser() {
    startTask(RewardStep());
}

// Where a reward reaches the game: the grant of the video asked for, once; the recorded type and weapon stay
// as they are.
platform::Task AdManager::RewardStep() {
    co_await platform::WaitForRealSeconds{0.1f};
    record("Rewarded(" + platform::valueType<VideoRewardType>()->format(&videoRewardType) + ", " +
           std::to_string(freeOneTimeWeaponIndex) + ")");
    // The exchange empties OnRewardEarned before the grant runs. A second RewardUser finds nothing
    // to hand out, and a grant that sets up the next video can store a new callback without having
    // it wiped.
    if (std::function<void()> grant = std::exchange(OnRewardEarned, nullptr)) {
        grant();
    }
}

void AdManager::UpdaterRewardType(VideoRewardType newType) {
    videoRewardType = newType;
}

bool AdManager::ShowAdsForTimeCheck() const {
    return releaseDate.secondsSinceEpoch() <= platform::Device::localNow().secondsSinceEpoch();
}

// Native ads.

void AdManager::ShowNativeAdvance_Small() {
    showNative(NativeSize::Small);
}

void AdManager::ShowNativeAdvance_Med() {
    showNative(NativeSize::Med);
}

void AdManager::ShowNativeAdvance_Large() {
    showNative(NativeSize::Large);
}

void AdManager::HideNativeAdvance_Small() {
    // The panel is hidden while the ad and its loaded flag stay, so the next show needs no
    // request.
    setActive(NativeAdvance_Small, false);
}

void AdManager::HideNativeAdvance_Med() {
    setActive(NativeAdvance_Med, false);
}

void AdManager::HideNativeAdvance_Large() {
    setActive(NativeAdvance_Large, false);
}

void AdManager::showNative(NativeSize size) {
    if (!AdConsent::allows("ADMOB", "native ad")) {
        return;
    }
    const bool loaded = size == NativeSize::Small ? nativeAdLoaded_small
                        : size == NativeSize::Med ? nativeAdLoaded_med
                                                  : nativeAdLoaded_large;
    // The first call for a size shows nothing: it sends the request and returns. The callback sets
    // the flag but does not turn the panel on, so a later call for the same size is what shows it.
    if (!loaded) {
        requestNative(size);
        return;
    }
    setActive(size == NativeSize::Small ? NativeAdvance_Small
              : size == NativeSize::Med ? NativeAdvance_Med
                                        : NativeAdvance_Large,
              true);
}

void AdManager::requestNative(NativeSize size) {
    const std::string adUnitId = settings ? settings.get()->NativeAdanceID : std::string();
    const platform::Ref<AdManager> self(this);
    const std::shared_ptr<platform::mobileads::AdLoader> loader =
        platform::mobileads::AdLoader::Builder(adUnitId).forNativeAd().build();
    // The callback captures the Ref and the size but not the loader, since a loader holding a
    // shared pointer to itself would not be freed while the callback is set. The manager may be
    // gone by the time the ad arrives, hence the null check.
    loader->onNativeAdLoaded = [self, size](std::shared_ptr<platform::mobileads::NativeAd> ad) {
        AdManager* manager = self.get();
        if (manager == nullptr) {
            return;
        }
        Log::log("Native ad loaded.");
        switch (size) {
            case NativeSize::Small:
                manager->nativeAd_Small = std::move(ad);
                manager->nativeAdLoaded_small = true;
                break;
            case NativeSize::Med:
                manager->nativeAd_Med = std::move(ad);
                manager->nativeAdLoaded_med = true;
                break;
            case NativeSize::Large:
                manager->nativeAd_Large = std::move(ad);
                manager->nativeAdLoaded_large = true;
                break;
        }
    };
    // A failed load is let go: the next show asks again.
    loader->onAdFailedToLoad = [](const platform::mobileads::LoadAdError& /*error*/) {};
    // The load starts after both callbacks are in place, so neither result can be missed.
    loader->loadAd(platform::mobileads::AdRequest{});
}

void AdManager::ClearRequests() {
    requests.clear();
}

void AdManager::record(std::string request) {
    // Keeps requests at no more than kMaxRequests entries by dropping the oldest. With a limit of
    // 4, a full list of 4 is cut up to end - 3, which removes 1 entry, and the push makes it 4
    // again; a list that had grown to 6 by other means would lose 3 at once.
    if (requests.size() >= kMaxRequests) {
        requests.erase(requests.begin(), requests.end() - static_cast<std::ptrdiff_t>(kMaxRequests - 1));
    }
    requests.push_back(std::move(request));
}

}  // namespace Morvane
