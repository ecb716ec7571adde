/*
 * Drives the AdMob side of the ad stack against a simulated SDK and checks which calls reach its
 * journal, in what order and with which unit identifiers. A case sets platform, consent or failure
 * switches before it loads the ads scene, because loading already starts initialisation where
 * consent allows. Simulated time must then be advanced, since initialisation answers only on a
 * later step and the ad requests follow that answer. Results are read from the journal, from
 * counts of log messages and from the handler's slots. One parameterised suite repeats the
 * identifier check per platform, with test units and with own units.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdHandlersFixture.h"
#include "platform/sdk/UnityAds.h"

namespace {

using ads::testing::AdHandlersFixture;
using Morvane::AdmobAppOpenAd;
using Morvane::AdmobBanner;
using Morvane::AdmobInterstitial;
using Morvane::AdmobRewarded;
using Morvane::AdmobRewardedInterstitial;
using Morvane::BannerType;
using platform::ConsentInformation;
using platform::ConsentStatus;
using platform::RuntimePlatform;
using platform::mobileads::MobileAdsSimulation;

class AdmobHandlerTest : public AdHandlersFixture {};

TEST_F(AdmobHandlerTest, InitialisationCompletesOnceAndRequestsAppOpenThreeBannersAndTheInterstitialInOrder) {
    loadAds();
    // The whole journal is compared, so an ad requested before initialisation has completed would
    // fail here too.
    EXPECT_EQ(journal(), std::vector<std::string>{"initialize"}) << "the start asks for AdMob once";
    EXPECT_FALSE(handler().isInitialized) << "completion comes later, never inside the call";
    runFor(2);

    ASSERT_TRUE(handler().isInitialized);
    EXPECT_EQ(logged("ADMOB Initialized: "), 1u);
    const std::vector<std::string>& requests = journal();
    // A shorter journal must end the test here, because the lines below index up to entry 5. Entry
    // 0 is the initialize call, so the loads start at 1.
    ASSERT_EQ(requests.size(), 6u) << ::testing::PrintToString(requests);
    EXPECT_EQ(requests[1], "load appopen and-appopen");
    // Top right, bottom left and top: the SDK's positions 3, 4 and 0.
    EXPECT_TRUE(requests[2].starts_with("load banner and-banner adaptive") && requests[2].ends_with(" 3"))
        << requests[2];
    EXPECT_EQ(requests[3], "load banner and-banner02 320x50 4");
    EXPECT_EQ(requests[4], "load banner and-rect 300x250 0");
    EXPECT_EQ(requests[5], "load interstitial and-interstitial") << "the interstitial, not the rewarded ad";

    // Repeating the call after completion must leave the journal at six entries: one initialize,
    // one app open, three banners and one interstitial.
    handler().InitAdmobMobileAds(true, true);
    runFor(2);
    EXPECT_EQ(journal().size(), 6u) << "a call after completion does nothing, not even the requests";
    EXPECT_EQ(logged("ADMOB Initialized: "), 1u);
}

TEST_F(AdmobHandlerTest, CallsMadeWhileItIsUnderWayJoinTheOneInitialisation) {
    // With consent still required, loading the scene cannot start the SDK, which leaves the start
    // to the two direct calls below.
    ConsentInformation::setConsentStatus(ConsentStatus::Required);
    loadAds();
    // Kept out of it: the ad manager would start AdMob itself once it saw consent come.
    manager().setEnabled(false);
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    handler().InitAdmobMobileAds(false, false);  // a banner shown by a screen
    // No time passes between the two calls, so this one arrives while the first initialisation is
    // under way. The flags (false, true) ask for the rewarded interstitial, (false, false) asks
    // for neither full-screen ad, and (true, true), as in the next test, asks for the interstitial
    // alone.
    handler().InitAdmobMobileAds(false, true);   // a rewarded request
    runFor(2);

    EXPECT_EQ(journalCount("initialize"), 1);
    EXPECT_EQ(logged("ADMOB Initialized: "), 1u);
    EXPECT_EQ(journalCount("load appopen "), 1) << ::testing::PrintToString(journal());
    EXPECT_EQ(journalCount("load banner "), 3);
    EXPECT_EQ(journalCount("load rewardedinterstitial "), 1) << "the second call's request is kept";
    EXPECT_EQ(journalCount("load interstitial "), 0);
}

TEST_F(AdmobHandlerTest, AJoinedRewardedRequestIsKeptBesideTheInterstitialOfAnEarlierCall) {
    ConsentInformation::setConsentStatus(ConsentStatus::Required);
    loadAds();
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    handler().InitAdmobMobileAds(true, true);   // the ad manager: the interstitial only
    // Joining must add to what the earlier call asked for, not replace it. Had the later flags
    // simply overwritten the earlier ones, the interstitial would be missing below.
    handler().InitAdmobMobileAds(false, true);  // a rewarded sequence started meanwhile
    runFor(2);

    EXPECT_EQ(journalCount("initialize"), 1);
    EXPECT_EQ(journalCount("load interstitial "), 1) << ::testing::PrintToString(journal());
    EXPECT_EQ(journalCount("load rewardedinterstitial "), 1) << "the rewarded sequence still gets its ad";
}

TEST_F(AdmobHandlerTest, NoNetworkHearsOfTheUserBeforeConsentAllowsAds) {
    ConsentInformation::setConsentStatus(ConsentStatus::Required);
    loadAds();
    manager().ShowBanner();
    manager().RequestInterstitial();
    // Time has to run before the journal is checked, or a start that was merely delayed would go
    // unnoticed.
    runFor(2);

    EXPECT_TRUE(journal().empty()) << ::testing::PrintToString(journal());
    EXPECT_FALSE(handler().isInitialized);
    // Several paths may try to start AdMob while consent is missing, so only a lower limit is
    // checked here, whereas the Unity count is exact.
    EXPECT_GE(logged("ADMOB initialisation waits for consent."), 1u);
    EXPECT_EQ(logged("UNITYADS initialisation waits for consent."), 2u) << "at creation and at the request";
    EXPECT_FALSE(platform::UnityAds::isInitialized());
    EXPECT_TRUE(unity().appId.empty()) << "no identifier is taken either";

    // The scene is not loaded again: the same handler that was held back gets another call, which
    // shows that a refusal for lack of consent is not final.
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    manager().ShowBanner();
    runFor(2);
    EXPECT_TRUE(handler().isInitialized) << "a banner shown by a screen starts AdMob once consent allows";
}

TEST_F(AdmobHandlerTest, InitialisationFailureLeavesEveryAdUnloadedAndTheGameGoingOn) {
    // The switch must be set before the scene loads, because initialisation starts during loading.
    MobileAdsSimulation::setInitError(true);
    loadAdsAndSettle();

    EXPECT_EQ(logged("ADMOB Initialized: "), 1u) << "the failure shows only in the status text";
    // Loads are still attempted after a failed initialisation. Each one fails by itself and logs
    // one message, and the show calls below then return false.
    EXPECT_EQ(logged("Interstitial ad failed to load an ad with error : "), 1u) << logText();
    EXPECT_EQ(logged("App open ad failed to load an ad with error : "), 1u);
    EXPECT_FALSE(handler().IsAnyInterstitialAdReady());
    EXPECT_FALSE(handler().IsAnyAppOpenAdReady());
    EXPECT_FALSE(handler().ShowInterstitial());
    EXPECT_FALSE(handler().ShowRewardedAd());
    manager().ExecuteSequence_Interstitial(0);
    runFor(1);
    // Only the AdMob simulation was told to fail, so Unity Ads still has its interstitial loaded
    // and the sequence reaches it next.
    EXPECT_EQ(showing(), "unity interstitial Interstitial_Android") << "the sequence passes AdMob over";
}

// One row of the identifier table. The name becomes the suffix of the test's name, so it must be
// unique and hold only characters GoogleTest accepts there. Rows are filled by position and the
// identifiers are all plain strings, so two swapped ones would still compile.
struct IdCase {
    const char* name;
    RuntimePlatform platform;
    bool testAds;
    const char* banner;
    const char* banner02;
    const char* rect;
    const char* interstitial;
    const char* rewardedInterstitial;
    const char* rewarded;
    const char* appOpen;
    const char* native;
};

class AdmobHandlerIdTest : public AdmobHandlerTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(AdmobHandlerIdTest, EverySlotTakesTheIdentifierOfTheRunningPlatform) {
    const IdCase& want = GetParam();
    // The platform has to be set first, because the slots receive their identifiers while the
    // scene loads.
    platform::Application::setPlatform(want.platform);
    loadAds(want.testAds);

    EXPECT_EQ(slot<AdmobBanner>("banner").bannerAdID, want.banner);
    // The second banner is also an AdmobBanner but keeps its identifier in bannerAdID02, while the
    // first banner and the rectangle use bannerAdID.
    EXPECT_EQ(slot<AdmobBanner>("banner02").bannerAdID02, want.banner02);
    EXPECT_EQ(slot<AdmobBanner>("rect").bannerAdID, want.rect);
    EXPECT_EQ(slot<AdmobInterstitial>("interstitial").interstitialAdID, want.interstitial);
    EXPECT_EQ(slot<AdmobRewardedInterstitial>("rewardedInterstitial").rewardedAdID,
              want.rewardedInterstitial);
    EXPECT_EQ(slot<AdmobRewarded>("rewarded").rewardedAdID, want.rewarded);
    EXPECT_EQ(slot<AdmobAppOpenAd>("appOpen").appopenAdID, want.appOpen);
    // The native identifier lives in the settings rather than in a slot, and one value serves both
    // phone platforms.
    EXPECT_EQ(settings().NativeAdanceID, want.native);
}

// In test mode the three banner slots share one unit per platform, and both platforms share one
// native unit.
constexpr const char* kTestBannerAndroid = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestBannerIPhone = "ca-app-pub-3940256099942544/2934735716";
constexpr const char* kTestNative = "ca-app-pub-3940256099942544/2247696110";

// The first four rows cross the two phone platforms with test and own units. The last asks for
// test units on another platform and still expects the own native-unit, so the switch to test
// units needs a phone platform.
INSTANTIATE_TEST_SUITE_P(
    Platforms, AdmobHandlerIdTest,
    ::testing::Values(
        IdCase{"AndroidTestUnits", RuntimePlatform::Android, true, kTestBannerAndroid, kTestBannerAndroid,
               kTestBannerAndroid, "ca-app-pub-3940256099942544/1033173712",
               "ca-app-pub-3940256099942544/5354046379", "ca-app-pub-3940256099942544/5224354917",
               "ca-app-pub-3940256099942544/9257395921", kTestNative},
        IdCase{"IPhoneTestUnits", RuntimePlatform::IPhonePlayer, true, kTestBannerIPhone, kTestBannerIPhone,
               kTestBannerIPhone, "ca-app-pub-3940256099942544/4411468910",
               "ca-app-pub-3940256099942544/6978759866", "ca-app-pub-3940256099942544/1712485313",
               "ca-app-pub-3940256099942544/5575463023", kTestNative},
        IdCase{"AndroidOwnUnits", RuntimePlatform::Android, false, "and-banner", "and-banner02", "and-rect",
               "and-interstitial", "and-rewardedinterstitial", "and-rewarded", "and-appopen", "native-unit"},
        IdCase{"IPhoneOwnUnits", RuntimePlatform::IPhonePlayer, false, "ios-banner", "ios-banner02",
               "ios-rect", "ios-interstitial", "ios-rewardedinterstitial", "ios-rewarded", "ios-appopen",
               "native-unit"},
        IdCase{"OtherPlatformTakesNothing", RuntimePlatform::Other, true, "", "", "", "", "", "", "",
               "native-unit"}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return std::string(info.param.name); });

TEST_F(AdmobHandlerTest, WithoutTheListOfTestUnitsTheOwnIdentifiersStay) {
    std::filesystem::remove(assets() / "data/AdmobTestUnits.json");
    // Test units are asked for, yet with their list gone the load logs the problem once and the
    // configured identifiers stay in place.
    loadAdsAndSettle(true);
    EXPECT_EQ(logged("AdmobTestUnits"), 1u) << logText();
    EXPECT_EQ(slot<AdmobInterstitial>("interstitial").interstitialAdID, "and-interstitial");
    EXPECT_TRUE(handler().IsAnyInterstitialAdReady()) << "the game goes on with its own units";
}

TEST_F(AdmobHandlerTest, TheAdManagerGoingReleasesTheHeldAdsAndBannerViews) {
    loadAdsAndSettle();
    // These copies stay valid after the destroy call clears the interstitial slot's own pointer,
    // so the ads can still be asked whether they were destroyed.
    const auto interstitial = slot<AdmobInterstitial>("interstitial").interstitialAd;
    const auto appOpen = slot<AdmobAppOpenAd>("appOpen").appOpenAd;
    // Without ads and a banner view to begin with, the checks after the destroy call would prove
    // nothing.
    ASSERT_TRUE(interstitial && appOpen);
    ASSERT_TRUE(slot<AdmobBanner>("banner").bannerView);

    handler().DestroyAllAdObjects();
    EXPECT_TRUE(interstitial->isDestroyed());
    EXPECT_TRUE(appOpen->isDestroyed());
    EXPECT_FALSE(slot<AdmobInterstitial>("interstitial").interstitialAd);
    EXPECT_FALSE(slot<AdmobBanner>("banner").bannerView);
    EXPECT_FALSE(slot<AdmobBanner>("banner").isBannerLoaded);
    EXPECT_FALSE(slot<AdmobInterstitial>("interstitial").ShowAd()) << "nothing is left to show";
}

TEST_F(AdmobHandlerTest, SlotsGetTheirNamesPositionsAndKinds) {
    loadAds();
    const AdmobBanner& banner = slot<AdmobBanner>("banner");
    const AdmobBanner& banner02 = slot<AdmobBanner>("banner02");
    const AdmobBanner& rect = slot<AdmobBanner>("rect");
    EXPECT_EQ(banner.bannerName, "Banner_HighECPM");
    // The configured positions 6, 3 and 2 of the three banners are the ones the first test sees
    // handed to the SDK as 3, 4 and 0.
    EXPECT_EQ(banner.bannerPosition, 6);
    EXPECT_EQ(banner.bannerType, BannerType::SimpleBanner);
    // As with its identifier, the second banner keeps its name and position in separate fields
    // ending in 02.
    EXPECT_EQ(banner02.bannerName02, "Banner_HighECPM02");
    EXPECT_EQ(banner02.bannerPosition02, 3);
    EXPECT_EQ(rect.bannerName, "BannerRect_HighECPM");
    EXPECT_EQ(rect.bannerPosition, 2);
    EXPECT_EQ(rect.bannerType, BannerType::BannerRect);
    EXPECT_EQ(slot<AdmobInterstitial>("interstitial").interstitialName, "Interstitial_HighECPM");
    EXPECT_EQ(slot<AdmobRewardedInterstitial>("rewardedInterstitial").rewardedName,
              "RewardedInterstitial_HighECPM");
    EXPECT_EQ(slot<AdmobRewarded>("rewarded").rewardedName, "Rewarded_HighECPM");
    EXPECT_EQ(slot<AdmobAppOpenAd>("appOpen").appopenAdName, "AppOpen_HighECPM");
}

TEST_F(AdmobHandlerTest, OnAnotherPlatformNoSlotIsNamedAndLoadsFailWithoutStoppingTheGame) {
    platform::Application::setPlatform(RuntimePlatform::Other);
    loadAdsAndSettle(true);
    EXPECT_TRUE(slot<AdmobBanner>("banner").bannerName.empty());
    EXPECT_TRUE(slot<AdmobInterstitial>("interstitial").interstitialName.empty());
    EXPECT_EQ(settings().bannerSimpleAndroid.highECPMFloorID, "and-banner")
        << "test mode changes nothing here";
    // The interstitial load is still tried once without a name or unit, and its failure is logged
    // instead of stopping the game.
    EXPECT_EQ(logged("Interstitial ad failed to load an ad with error : "), 1u) << logText();
    EXPECT_FALSE(handler().IsAnyInterstitialAdReady());
    EXPECT_FALSE(handler().ShowInterstitial());
}

}  // namespace
