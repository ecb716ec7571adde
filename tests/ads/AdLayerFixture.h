/*
 * Builds the ad layer as JSON, boots it through a real scene load and gives tests short ways to
 * reach its components and the simulated SDKs. Options is turned into scene text by adLayer,
 * startBoot writes that text as the boot scene and loads it, and startWithAdsUp adds settled
 * consent and the wait for both networks. Consent, errors, fill and latency must be set before the
 * boot when they are to affect the start, since the networks may start as soon as the objects are
 * created. Static state and the device clock are put back for each test by the constructor.
 */
#pragma once

#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobHandler.h"
#include "ads/UnityAdsHandler.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"
#include "platform/ui/ModelFixture.h"

namespace Morvane::testing {

// The boot scene's ad layer (ad manager, settings, both handlers with every slot, consent controller, loading
// overlay, native panels) over the simulated SDKs, and a menu scene to be led into.
class AdLayerFixture : public platform::testing::ModelFixture {
  protected:
    // The two network lists and the scene name are pasted into the scene text unchecked, so the
    // lists must be whole JSON arrays with their brackets and quotes.
    struct Options {
        std::string interstitialNetworks = R"(["ADMOB", "UNITY"])";
        std::string rewardedNetworks = R"(["ADMOB", "UNITY"])";
        std::string menuSceneName = "menu";
        // The release date; the clock below stands a year after it.
        int day = 1;
        int month = 6;
        int year = 2025;
        // False leaves out both handlers and all the slots, after which admob(), unity() and
        // banner() have nothing to find.
        bool withHandlers = true;
    };

    // The singleton pointer, callbacks, platform and clock are static and outlive a test. Android
    // is chosen so that the android/ units and the Unity game "1111111" are the ones in use.
    AdLayerFixture() {
        Singleton<AdManager>::instance = nullptr;
        AdManager::OnRewardedAdNotAvailable = nullptr;
        AdManager::OnRewardEarned = nullptr;
        platform::Application::setPlatform(platform::RuntimePlatform::Android);
        setClock("2026-06-01T12:00");
    }
    // Callbacks set by a test may refer to its locals, so they are dropped here too, even when a
    // failed assertion ended the test early.
    ~AdLayerFixture() override {
        AdManager::OnRewardedAdNotAvailable = nullptr;
        AdManager::OnRewardEarned = nullptr;
    }

    // The parsed moment is used without a check, so the text must be a valid date and time such as
    // "2025-05-31T23:00".
    static void setClock(std::string_view moment) {
        ASSERT_TRUE(platform::Device::setLocalClock(*platform::LocalDateTime::parse(moment)));
    }

    // Returns the objects separated by commas but without the brackets around them; startBoot adds
    // those.
    static std::string adLayer(const Options& options) {
        std::string handlers;
        // The handlers' text begins with its own comma, so when it stays empty the list still ends
        // correctly after the last native panel.
        if (options.withHandlers) {
            handlers = R"(,
            {"id": "admobHandler", "name": "AdmobHandler", "parent": "adManager", "components": [{"type": "AdmobHandler",
                "bannerHighECPM": "bannerHighECPM", "bannerHighECPM02": "bannerHighECPM02",
                "bannerRectHighECPM": "bannerRectHighECPM", "appOpenHighECPM": "appOpenHighECPM",
                "interstitialHighECPM": "interstitialHighECPM",
                "rewardedInterstitialHighECPM": "rewardedInterstitialHighECPM", "rewardedHighECPM": "rewardedHighECPM"}]},
            {"id": "bannerHighECPM", "name": "Banner_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobBanner"}]},
            {"id": "bannerHighECPM02", "name": "Banner_HighECPM02", "parent": "admobHandler", "components": [{"type": "AdmobBanner"}]},
            {"id": "bannerRectHighECPM", "name": "BannerRect_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobBanner"}]},
            {"id": "appOpenHighECPM", "name": "AppOpen_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobAppOpenAd"}]},
            {"id": "interstitialHighECPM", "name": "Interstitial_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobInterstitial"}]},
            {"id": "rewardedInterstitialHighECPM", "name": "RewardedInterstitial_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobRewardedInterstitial"}]},
            {"id": "rewardedHighECPM", "name": "Rewarded_HighECPM", "parent": "admobHandler", "components": [{"type": "AdmobRewarded"}]},
            {"id": "unityAdsHandler", "name": "UnityAdsHandler", "parent": "adManager", "components": [{"type": "UnityAdsHandler"}]})";
        }
        // The date numbers go in as given, so that a test can pass 31 February. The loading
        // overlay starts active and the native canvas inactive, the opposite of what the manager
        // should leave them as, which makes its work at creation visible. The close button lies
        // under the overlay and switches the overlay off when clicked.
        return R"(
            {"id": "adManager", "name": "AdManager", "components": [
                {"type": "AdManager", "Day": )" +
               std::to_string(options.day) + R"(, "Month": )" + std::to_string(options.month) +
               R"(, "Year": )" + std::to_string(options.year) + R"(, "isTestAds": false,
                 "MenuSceneName": ")" +
               options.menuSceneName +
               R"(", "_consentController": "consentController", "settings": "adManager",
                 "interstitialAdSequences": [{"adNetworks": )" +
               options.interstitialNetworks + R"(}],
                 "rewardedAdSequences": [{"adNetworks": )" +
               options.rewardedNetworks + R"(}],
                 "adLoadingCanvas": "adLoadingCanvas", "closeButton": "adCloseButton",
                 "NativeAdCanvas": "nativeAdCanvas", "NativeAdvance_Small": "nativeSmall",
                 "NativeAdvance_Med": "nativeMed", "NativeAdvance_Large": "nativeLarge"},
                {"type": "AdSettings",
                 "bannerSimplePosition": "TopRight", "bannerSimpleAndroid": {"highECPMFloorID": "android/banner"},
                 "bannerSimpleIOS": {"highECPMFloorID": "ios/banner"},
                 "bannerSimplePosition02": "BottomLeft", "bannerSimpleAndroid02": {"highECPMFloorID": "android/banner02"},
                 "bannerSimpleIOS02": {"highECPMFloorID": "ios/banner02"},
                 "bannerRectPosition": "Top", "bannerRectAndroid": {"highECPMFloorID": "android/rect"},
                 "bannerRectIOS": {"highECPMFloorID": "ios/rect"},
                 "appOpenAndroid": {"highECPMFloorID": "android/appopen"}, "appOpenIOS": {"highECPMFloorID": "ios/appopen"},
                 "interstitialAndroid": {"highECPMFloorID": "android/interstitial"},
                 "interstitialIOS": {"highECPMFloorID": "ios/interstitial"},
                 "rewardedInterstitialAndroid": {"highECPMFloorID": "android/rewardedinterstitial"},
                 "rewardedInterstitialIOS": {"highECPMFloorID": "ios/rewardedinterstitial"},
                 "rewardedAndroid": {"highECPMFloorID": "android/rewarded"}, "rewardedIOS": {"highECPMFloorID": "ios/rewarded"},
                 "NativeAdanceID": "any/native",
                 "unityAppIDAndroid": "1111111", "unityBannerIDAndroid": "Banner_Android",
                 "unityInterstitialIDAndroid": "Interstitial_Android", "unityRewardVideoIDAndroid": "Rewarded_Android",
                 "unityAppIDIOS": "2222222", "unityBannerIDIOS": "Banner_iOS",
                 "unityInterstitialIDIOS": "Interstitial_iOS", "unityRewardVideoIDIOS": "Rewarded_iOS"}
            ]},
            {"id": "consentController", "name": "ConsentController", "parent": "adManager", "components": [
                {"type": "GoogleMobileAdsConsentControllerSS"}]},
            {"id": "adLoadingCanvas", "name": "AdLoadingCanvas", "parent": "adManager", "components": [{"type": "Canvas"}]},
            {"id": "adCloseButton", "name": "CloseButton", "parent": "adLoadingCanvas", "components": [{"type": "Button",
                "onClick": [{"target": "adLoadingCanvas", "call": "GameObject.setActive", "arg": false}]}]},
            {"id": "nativeAdCanvas", "name": "NativeAdCanvas", "parent": "adManager", "active": false, "components": [{"type": "Canvas"}]},
            {"id": "nativeSmall", "name": "NativeAdvance_Small", "parent": "nativeAdCanvas"},
            {"id": "nativeMed", "name": "NativeAdvance_Med", "parent": "nativeAdCanvas"},
            {"id": "nativeLarge", "name": "NativeAdvance_Large", "parent": "nativeAdCanvas"})" +
               handlers;
    }

    // Loads the boot scene holding the ad layer and runs the frame in which its behaviours start.
    void startBoot() { startBoot(Options()); }
    void startBoot(const Options& options) {
        // The menu has to be in the build order as well, as the manager loads it by name later in
        // the run.
        writeBuildOrder({"boot", "menu"});
        writeScene("boot", "{\"objects\": [" + adLayer(options) + "]}");
        // The marker has no other role than to be found: its presence tells a test that the menu
        // scene was loaded.
        writeScene("menu", R"({"objects": [{"id": "menuMarker", "name": "Menu"}]})");
        scenes().loadScene("boot");
        // The scene is there after this frame, which the check relies on, and the second frame
        // starts its behaviours. Together they use up two sixtieths of a second, which tests of
        // the menu's timing have to take off.
        engine().runFrame(kFrame);
        ASSERT_NE(find("adManager"), nullptr) << logText();
        engine().runFrame(kFrame);
    }

    // Starts the layer with consent already settled and runs until both networks are up and their first
    // ads have answered.
    void startWithAdsUp() { startWithAdsUp(Options()); }
    void startWithAdsUp(const Options& options) {
        // Must come before the boot: with consent settled, the networks start while the objects
        // are being created and need no answer from a form.
        platform::ConsentInformation::setConsentStatus(platform::ConsentStatus::NotRequired);
        startBoot(options);
        // Enough for initialisation and the loads that follow it at the simulation's usual
        // latency. A test that raises the latency has to wait longer by itself.
        runFor(1.5);
        ASSERT_TRUE(admob().isInitialized) << logText();
        ASSERT_TRUE(platform::UnityAds::isInitialized()) << logText();
    }

    AdManager& ads() { return component<AdManager>("adManager"); }
    AdmobHandler& admob() { return component<AdmobHandler>("admobHandler"); }
    UnityAdsHandler& unity() { return component<UnityAdsHandler>("unityAdsHandler"); }
    // Takes the object's id, such as "bannerRectHighECPM", while the log and the ad screen use its
    // name, "BannerRect_HighECPM".
    AdmobBanner& banner(std::string_view id) { return component<AdmobBanner>(id); }
    // Takes the parents into account, so the close button counts as inactive once the overlay
    // above it is switched off, although its own flag is unchanged.
    bool active(std::string_view id) { return object(id).activeInHierarchy(); }

    // Gives "none" when no full-screen ad is up; banners() does the same for the banners.
    static std::string showing() { return platform::AdScreen::showing(); }
    static std::string banners() { return platform::AdScreen::banners(); }
    // Counts the journal entries that begin with the prefix: "load interstitial" counts the loads
    // of whatever interstitial unit, and "" counts all entries, which makes 0 mean that the SDK
    // was never called.
    static std::size_t sdkRequests(std::string_view prefix) {
        std::size_t count = 0;
        for (const std::string& request : platform::mobileads::MobileAdsSimulation::journal()) {
            count += request.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }

    // One frame at 60 frames a second, about 0.0167 s.
    static constexpr double kFrame = 1.0 / 60;
};

}  // namespace Morvane::testing
