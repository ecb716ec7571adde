/*
 * Sets up the ad manager, its settings, the AdMob handler with its slots and the Unity handler as
 * one small scene, for tests that work on the handlers directly. The constructor resets the state
 * that outlives a test and puts the test units in place; loadAds then builds the scene from
 * sceneText and runs the first frame, and loadAdsAndSettle goes on until the start's loads have
 * answered. A test that wants other consent, platform or simulation settings has to make them
 * before loading, because the handlers act on them from creation on. Results are read from the
 * components, the simulation's journal and the ad screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobHandler.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "ads/AdmobRewardedInterstitial.h"
#include "ads/UnityAdsHandler.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"
#include "platform/ui/ModelFixture.h"

namespace ads::testing {

// The ad manager's object with its settings, the AdMob handler and its seven slots and the Unity Ads
// handler, on simulated SDKs. Consent is settled (not required) unless a test says otherwise, kept in memory
// only.
class AdHandlersFixture : public platform::testing::ModelFixture {
  protected:
    // The singleton pointer and the consent state are static and would carry over from the test
    // before. Consent is given no directory, so nothing saved by an earlier run is read back, and
    // it is settled here so that the networks may start as soon as the scene loads.
    AdHandlersFixture() {
        Singleton<Morvane::AdManager>::instance = nullptr;
        platform::ConsentInformation::setDirectory(std::nullopt);
        platform::ConsentInformation::setConsentStatus(platform::ConsentStatus::NotRequired);
        // The game's own list of test units, in this engine's asset folder.
        std::ifstream units(std::string(STRIKEFORCE_ASSET_DIR) + "/data/AdmobTestUnits.json");
        std::stringstream text;
        text << units.rdbuf();
        writeFile("data/AdmobTestUnits.json", text.str());
    }

    // Loads the ad objects; their behaviours are created at once, and the first frame starts them.
    void loadAds(bool testAds = false, std::string_view extraObjects = {}) {
        // A failed load ends this helper but not the calling test, whose next component lookup
        // then has no scene to look in. The log is printed to show why the scene was refused.
        ASSERT_TRUE(loadScene(sceneText(testAds, extraObjects))) << logText();
        engine().runFrame(1.0 / 60);
    }

    // Loads and lets AdMob initialise and every load of the start answer.
    void loadAdsAndSettle(bool testAds = false) {
        loadAds(testAds);
        runFor(2);
    }

    // The manager and its settings sit on the same object, "ads", and are told apart by the type
    // asked for. These accessors work only after loadAds, and the references last no longer than
    // the scene's objects.
    Morvane::AdManager& manager() { return component<Morvane::AdManager>("ads"); }
    Morvane::AdSettings& settings() { return component<Morvane::AdSettings>("ads"); }
    Morvane::AdmobHandler& handler() { return component<Morvane::AdmobHandler>("admob"); }
    Morvane::UnityAdsHandler& unity() { return component<Morvane::UnityAdsHandler>("unity"); }
    // The type must be that of the component on the named object: "banner", "banner02" and "rect"
    // hold an AdmobBanner, while "rewarded" holds an AdmobRewarded.
    template <class Slot>
    Slot& slot(std::string_view id) {
        return component<Slot>(id);
    }

    static const std::vector<std::string>& journal() {
        return platform::mobileads::MobileAdsSimulation::journal();
    }
    // Counts by prefix, so a shorter unit name takes in the longer ones: a prefix ending in
    // "and-banner" also counts entries for "and-banner02". An empty prefix counts the whole
    // journal.
    static long journalCount(std::string_view prefix) {
        long count = 0;
        for (const std::string& entry : journal()) {
            count += entry.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }
    static std::string showing() { return platform::AdScreen::showing(); }

    // The extra objects are pasted straight after the last one, so a non-empty text must begin
    // with a comma. Their ids must differ from those used here, as components refer to objects by
    // id. The unit names begin with "and-" or "ios-", which lets a test see from the journal which
    // platform's list was read.
    static std::string sceneText(bool testAds, std::string_view extraObjects = {}) {
        // The test flag is spliced in as a bare JSON true or false. Each kind of sequence has a
        // single entry, so 0 is the one valid sequence index, and it tries ADMOB before UNITY.
        return std::string(R"({"objects": [
        {"id": "ads", "name": "AdManager", "components": [
            {"type": "AdSettings", "bannerSimplePosition": "TopRight", "bannerSimplePosition02": "BottomLeft",
             "bannerRectPosition": "Top",
             "bannerSimpleAndroid": {"highECPMFloorID": "and-banner"},
             "bannerSimpleIOS": {"highECPMFloorID": "ios-banner"},
             "bannerSimpleAndroid02": {"highECPMFloorID": "and-banner02"},
             "bannerSimpleIOS02": {"highECPMFloorID": "ios-banner02"},
             "bannerRectAndroid": {"highECPMFloorID": "and-rect"},
             "bannerRectIOS": {"highECPMFloorID": "ios-rect"},
             "appOpenAndroid": {"highECPMFloorID": "and-appopen"},
             "appOpenIOS": {"highECPMFloorID": "ios-appopen"},
             "interstitialAndroid": {"highECPMFloorID": "and-interstitial"},
             "interstitialIOS": {"highECPMFloorID": "ios-interstitial"},
             "rewardedInterstitialAndroid": {"highECPMFloorID": "and-rewardedinterstitial"},
             "rewardedInterstitialIOS": {"highECPMFloorID": "ios-rewardedinterstitial"},
             "rewardedAndroid": {"highECPMFloorID": "and-rewarded"},
             "rewardedIOS": {"highECPMFloorID": "ios-rewarded"},
             "NativeAdanceID": "native-unit",
             "unityAppIDAndroid": "and-game", "unityBannerIDAndroid": "Banner_Android",
             "unityInterstitialIDAndroid": "Interstitial_Android", "unityRewardVideoIDAndroid": "Rewarded_Android",
             "unityAppIDIOS": "ios-game", "unityBannerIDIOS": "Banner_iOS",
             "unityInterstitialIDIOS": "Interstitial_iOS", "unityRewardVideoIDIOS": "Rewarded_iOS"},
            {"type": "AdManager", "isTestAds": )") +
               (testAds ? "true" : "false") + R"(, "settings": "ads",
             "interstitialAdSequences": [{"adNetworks": ["ADMOB", "UNITY"]}],
             "rewardedAdSequences": [{"adNetworks": ["ADMOB", "UNITY"]}]}
        ]},
        {"id": "admob", "name": "AdmobHandler", "parent": "ads", "components": [
            {"type": "AdmobHandler", "bannerHighECPM": "banner", "bannerHighECPM02": "banner02",
             "bannerRectHighECPM": "rect", "appOpenHighECPM": "appOpen", "interstitialHighECPM": "interstitial",
             "rewardedInterstitialHighECPM": "rewardedInterstitial", "rewardedHighECPM": "rewarded"}
        ]},
        {"id": "banner", "name": "Banner", "parent": "admob", "components": [{"type": "AdmobBanner"}]},
        {"id": "banner02", "name": "Banner02", "parent": "admob", "components": [{"type": "AdmobBanner"}]},
        {"id": "rect", "name": "Rect", "parent": "admob", "components": [{"type": "AdmobBanner"}]},
        {"id": "appOpen", "name": "AppOpen", "parent": "admob", "components": [{"type": "AdmobAppOpenAd"}]},
        {"id": "interstitial", "name": "Interstitial", "parent": "admob",
         "components": [{"type": "AdmobInterstitial"}]},
        {"id": "rewardedInterstitial", "name": "RewardedInterstitial", "parent": "admob",
         "components": [{"type": "AdmobRewardedInterstitial"}]},
        {"id": "rewarded", "name": "Rewarded", "parent": "admob", "components": [{"type": "AdmobRewarded"}]},
        {"id": "unity", "name": "UnityAdsHandler", "parent": "ads", "components": [{"type": "UnityAdsHandler"}]}
    )" + std::string(extraObjects) +
               "]}";
    }
};

}  // namespace ads::testing
