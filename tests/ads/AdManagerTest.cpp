/*
 * Checks the ad manager itself: how its one instance is found and kept, its record of requests,
 * the banner position codes, the start of the networks after consent and the timed move to the
 * menu. The early tests load bare objects to try the manager without handlers; the others boot the
 * full ad layer. Consent and error settings come before the boot because the manager acts on them
 * at creation. The menu's time is counted from start-up in real time, so a test that checks it
 * must pass on how many seconds it has already run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "ads/AdManager.h"
#include "ads/Singleton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Screen.h"
#include "platform/sdk/mobileads/MobileAds.h"

namespace {

using Morvane::AdManager;
using Morvane::BannersPosition;
using platform::ConsentForm;
using platform::ConsentInformation;
using platform::ConsentStatus;
using platform::UnityAds;
using platform::mobileads::MobileAdsSimulation;

// A singleton that keeps the base creation step.
class OnlyOne : public Singleton<OnlyOne> {};

// Registered so that scene text can create the component by its type name. It has no fields to
// fill.
REGISTER_TYPE(OnlyOne) {}

// Adds the check of the menu's time, which the tests share so that neither consent, network errors
// nor missing handlers may shift it.
class AdManagerTest : public Morvane::testing::AdLayerFixture {
  protected:
    // The base fixture resets only the ad manager's pointer; this type has a static one of its
    // own.
    AdManagerTest() { Singleton<OnlyOne>::instance = nullptr; }

    // Runs until just before and just after the menu is due, 10.5 s of real time after start-up (the
    // start-up frames and whatever the test ran since are part of it).
    void expectMenuOnTime(double alreadyRun = 0) {
        // Stops at 10.3 s after start-up, counting the two frames of startBoot. After 4 s of
        // earlier running that means 10.3 - 4 - 0.033, about 6.27 s more. The further 0.4 s ends
        // at 10.7 s, so the menu's 10.5 s falls between the two checks.
        runFor(10.3 - alreadyRun - 2 * kFrame);
        EXPECT_EQ(find("menuMarker"), nullptr) << "the menu is not due yet";
        runFor(0.4);
        EXPECT_NE(find("menuMarker"), nullptr) << logText();
        EXPECT_NE(find("adManager"), nullptr) << "the ad manager survives the load";
    }
};

TEST_F(AdManagerTest, InstanceIsEmptyUntilOneExistsAndIsFoundAgainAfterItGoes) {
    EXPECT_EQ(Singleton<AdManager>::Instance(), nullptr);
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]},
        {"id": "spare", "name": "Spare", "components": [{"type": "AdManager"}]}
    ]})"))
        << logText();
    EXPECT_EQ(Singleton<AdManager>::Instance(), &component<AdManager>("ads"));
    // The object is gone at once, without a frame in between, so Instance() must notice that its
    // manager no longer exists and look for another.
    engine().world().destroyImmediate(object("ads"));
    EXPECT_EQ(Singleton<AdManager>::Instance(), &component<AdManager>("spare"));
}

TEST_F(AdManagerTest, TheBaseCreationStepKeepsOnlyTheFirstListed) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "a", "name": "A", "components": [{"type": "OnlyOne"}]},
        {"id": "b", "name": "B", "components": [{"type": "OnlyOne"}]}
    ]})"))
        << logText();
    // The duplicate is looked for after a frame, by which time its whole object is gone and not
    // just the component.
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(engine().world().findObjectsOfType<OnlyOne>().size(), 1u);
    EXPECT_NE(find("a"), nullptr);
    EXPECT_EQ(find("b"), nullptr);
    EXPECT_TRUE(object("a").persistent());
    // Reads the stored pointer directly, because Instance() would search the world and find the
    // object anyway.
    EXPECT_EQ(Singleton<OnlyOne>::instance.get(), nullptr) << "the creation step does not cache";
}

// Unlike the base creation step tried above, the ad manager's own step leaves a second manager
// alone, though it too makes its object persistent.
TEST_F(AdManagerTest, TheAdManagerKeepsItsDuplicatesAndPersists) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]},
        {"id": "spare", "name": "Spare", "components": [{"type": "AdManager"}]}
    ]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    EXPECT_NE(find("spare"), nullptr);
    EXPECT_TRUE(object("ads").persistent());
}

TEST_F(AdManagerTest, EveryRequestIsRecordedInOrderAndNoneFailsWithoutNetworks) {
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]}]})"));
    // Logged during creation, as no frame has been run yet.
    EXPECT_EQ(logged("Admob, Unity or Chartboost Ad Handler/Manager is missing!"), 1u);
    AdManager* ads = Singleton<AdManager>::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowBanner();
    ads->HideBanner();
    ads->ShowBanner02();
    ads->HideBanner02();
    ads->ShowAdmobBannerRectangle();
    ads->HideAdmobBannerRectangle();
    ads->RequestInterstitial();
    // The delay is written into the record in its shortest form, so 2 gives "2" and 0.5f gives
    // "0.5".
    ads->RequestInterstitialDelayed(2);
    ads->ExecuteSequence_Interstitial(0);
    ads->RequestInterstitialDelayed(0.5f);
    const std::vector<std::string> expected{"ShowBanner",
                                            "HideBanner",
                                            "ShowBanner02",
                                            "HideBanner02",
                                            "ShowAdmobBannerRectangle",
                                            "HideAdmobBannerRectangle",
                                            "RequestInterstitial",
                                            "RequestInterstitialDelayed(2)",
                                            "ExecuteSequence_Interstitial(0)",
                                            "RequestInterstitialDelayed(0.5)"};
    EXPECT_EQ(ads->requests, expected);
    ads->ClearRequests();
    EXPECT_TRUE(ads->requests.empty());
    // Without a menu to go to, the manager only takes requests; the delayed ones are not written again.
    runFor(11, 0.1);
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(AdManagerTest, TheRequestRecordKeepsTheMostRecentOnlyAsTheLogCaptureDoes) {
    // Ties the two limits together when the test is compiled, so changing one without the other
    // stops the build.
    static_assert(AdManager::kMaxRequests == platform::LogCapture::kMaxLines);
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "ads", "name": "Ads", "components": [{"type": "AdManager"}]}]})"));
    AdManager* ads = Singleton<AdManager>::Instance();
    ASSERT_NE(ads, nullptr);
    // A run that has already made as many requests as are kept.
    ads->requests.assign(AdManager::kMaxRequests, "HideBanner");
    ads->requests[0] = "oldest";
    ads->requests[1] = "second oldest";
    ads->ShowBanner();
    ads->ShowBanner02();
    ASSERT_EQ(ads->requests.size(), AdManager::kMaxRequests);
    EXPECT_EQ(ads->requests.front(), "HideBanner") << "the two oldest go first";
    EXPECT_EQ(ads->requests[ads->requests.size() - 2], "ShowBanner");
    EXPECT_EQ(ads->requests.back(), "ShowBanner02");
}

TEST_F(AdManagerTest, CreationPersistsHidesTheOverlayAndKeepsTheScreenAwake) {
    startBoot();
    EXPECT_TRUE(object("adManager").persistent());
    // The overlay is active in the scene text, so it must have been switched off by the manager.
    // The button below it is inactive only through its parent.
    EXPECT_FALSE(active("adLoadingCanvas"));
    EXPECT_FALSE(active("adCloseButton"));
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::kNeverSleep);
    EXPECT_EQ(ads().releaseDate, (platform::LocalDateTime{.year = 2025, .month = 6, .day = 1}));
    EXPECT_EQ(ads().admobHandler.get(), &admob());
    EXPECT_EQ(ads().unityAdsHandler.get(), &unity());
    // Before the first frame: the native canvas up with its panels down, and the SDK's two options.
    EXPECT_TRUE(object("nativeAdCanvas").activeSelf());
    EXPECT_FALSE(object("nativeSmall").activeSelf());
    EXPECT_FALSE(object("nativeMed").activeSelf());
    EXPECT_FALSE(object("nativeLarge").activeSelf());
    EXPECT_TRUE(platform::mobileads::MobileAds::iosAppPauseOnBackground());
    EXPECT_TRUE(platform::mobileads::MobileAds::raiseAdEventsOnMainThread());
    // The two lines differ in the case of their g, so neither count takes in the other line.
    EXPECT_EQ(logged("Google Mobile Ads gathering consent."), 1u);
    EXPECT_EQ(logged("Gathering consent."), 1u);
}

TEST_F(AdManagerTest, BannerPositionCodesAreThePositionPlusOneAndKeepTheLastOtherwise) {
    startBoot();
    struct Case {
        BannersPosition position;
        int code;
    };
    // The codes follow the order of the enumeration, beginning at 1 for Bottom.
    const Case cases[] = {{BannersPosition::Bottom, 1},     {BannersPosition::Top, 2},
                          {BannersPosition::BottomLeft, 3}, {BannersPosition::BottomRight, 4},
                          {BannersPosition::TopLeft, 5},    {BannersPosition::TopRight, 6}};
    auto& settings = component<Morvane::AdSettings>("adManager");
    for (const Case& c : cases) {
        settings.bannerSimplePosition = c.position;
        settings.bannerSimplePosition02 = c.position;
        EXPECT_EQ(ads().PositionBannerSimpleInteger(), c.code);
        EXPECT_EQ(ads().caseSwitchInteger, c.code);
        EXPECT_EQ(ads().PositionBannerSimpleInteger02(), c.code);
        EXPECT_EQ(ads().caseSwitchInteger02, c.code);
    }
    // The last case above was TopRight, so 6 is the code left over from it.
    settings.bannerSimplePosition = static_cast<BannersPosition>(9);
    EXPECT_EQ(ads().PositionBannerSimpleInteger(), 6) << "a value outside the list keeps the last code";
}

TEST_F(AdManagerTest, TheHandlersGetTheirPositionsAtCreation) {
    startBoot();
    // TopRight, BottomLeft and Top in the settings.
    EXPECT_EQ(banner("bannerHighECPM").bannerPosition, 6);
    EXPECT_EQ(banner("bannerHighECPM02").bannerPosition02, 3);
    EXPECT_EQ(banner("bannerRectHighECPM").bannerPosition, 2);
    EXPECT_EQ(banner("bannerHighECPM").bannerAdID, "android/banner");
    // The first banner and the rectangle share this member. The first banner's 6 was handed to its
    // slot before the rectangle's Top wrote 2 over it.
    EXPECT_EQ(ads().caseSwitchInteger, 2) << "the rectangle's code is the last remembered";
    EXPECT_EQ(ads().caseSwitchInteger02, 3);
}

TEST_F(AdManagerTest, AMissingHandlerIsReportedOnceAndNothingIsSetUp) {
    Options options;
    options.withHandlers = false;
    // Consent is settled so that the missing handlers are the one thing keeping the networks from
    // starting.
    platform::ConsentInformation::setConsentStatus(ConsentStatus::NotRequired);
    startBoot(options);
    EXPECT_EQ(logged("Admob, Unity or Chartboost Ad Handler/Manager is missing!"), 1u);
    ads().ShowBanner();
    ads().ExecuteSequence_Interstitial(0);
    ads().ExecuteSequence_Rewarded(0);
    expectMenuOnTime();
    // Still one after three further calls, so the calls themselves skip the missing handlers
    // without a message. The menu does not depend on them either.
    EXPECT_EQ(logged("Admob, Unity or Chartboost Ad Handler/Manager is missing!"), 1u);
    EXPECT_EQ(sdkRequests(""), 0u);
}

TEST_F(AdManagerTest, ConsentSettledOnAnEarlierRunStartsAdmobBeforeTheFirstFrame) {
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    startBoot();
    // Only the two frames of startBoot have run, and the consent update has not answered yet.
    // Initialisation therefore rests on the status kept from before.
    EXPECT_EQ(sdkRequests("initialize"), 1u) << "started before the consent answer";
    EXPECT_EQ(logged("Google Mobile Ads consent updated."), 0u);
    runFor(1);
    EXPECT_EQ(logged("Google Mobile Ads consent updated."), 1u);
    EXPECT_FALSE(ConsentForm::showing()) << "no form once consent was given";
    EXPECT_TRUE(admob().isInitialized);
    EXPECT_TRUE(UnityAds::isInitialized());
    EXPECT_EQ(UnityAds::gameId(), "1111111");
    EXPECT_EQ(logged("Unity Ads initialization complete."), 1u);
    // Started at creation, with the identifier already read from the settings.
    EXPECT_EQ(logged("Unity Ads initialization failed"), 0u) << logText();
}

// The form is left open on purpose while requests pile up, then accepted, to show that waiting
// requests neither reach the SDK nor get lost.
TEST_F(AdManagerTest, AFirstRunStartsNoNetworkUntilTheConsentFormIsAccepted) {
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    startBoot();
    runFor(1.5);
    ASSERT_TRUE(ConsentForm::showing()) << logText();
    // A screen's banner and interstitial requests, and the app-open request at 1 s, all wait too.
    ads().ShowBanner();
    ads().RequestInterstitial();
    runFor(1);
    EXPECT_EQ(sdkRequests(""), 0u);
    EXPECT_FALSE(admob().isInitialized);
    EXPECT_FALSE(UnityAds::isInitialized());
    // At least one line each for the banner, the interstitial and the app-open request.
    EXPECT_GE(logged("ADMOB initialisation waits for consent."), 3u);
    EXPECT_EQ(banners(), "none");

    ASSERT_TRUE(ConsentForm::answer(ConsentForm::Answer::Accept));
    runFor(1.5);
    EXPECT_EQ(logged("Google Mobile Ads consent updated."), 1u);
    EXPECT_TRUE(admob().isInitialized) << logText();
    EXPECT_TRUE(UnityAds::isInitialized());
    EXPECT_EQ(sdkRequests("load interstitial"), 1u) << "the ad manager's initialisation asks for one";
    // Start-up has used 1.5 + 1 + 1.5 = 4 s by now.
    EXPECT_EQ(sdkRequests("load rewarded"), 0u) << "and not for a rewarded ad";
    // The menu comes on time: 10.5 s after start-up, not after consent.
    expectMenuOnTime(4);
}

// One way the consent step can end, with what must follow from it.
struct ConsentCase {
    const char* name;
    ConsentStatus region;
    bool updateError;
    // Left empty where no form is expected to come up, so the test does not try to answer one.
    std::optional<ConsentForm::Answer> answer;
    bool adsStart;
    // The beginning or whole of the log line that must appear exactly once for this outcome.
    const char* line;
};

// Takes the timing helper from AdManagerTest and the case from the parameter interface, so that
// each outcome gets a fresh fixture.
class ConsentOutcomeTest : public AdManagerTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOutcomeTest, StartsTheNetworksOnlyWhenAllowedAndLeadsIntoTheMenuOnTime) {
    const ConsentCase& c = GetParam();
    ConsentInformation::setRegionStatus(c.region);
    ConsentInformation::setUpdateError(c.updateError);
    startBoot();
    // One second for the consent update to answer and the form to open, and another below for the
    // networks to start. These are the 2 s passed to expectMenuOnTime.
    runFor(1);
    if (c.answer) {
        ASSERT_TRUE(ConsentForm::answer(*c.answer)) << logText();
    }
    runFor(1);
    EXPECT_EQ(logged(c.line), 1u) << logText();
    EXPECT_EQ(admob().isInitialized, c.adsStart);
    EXPECT_EQ(UnityAds::isInitialized(), c.adsStart);
    // Asks whether initialisation was tried at all, which must not happen without consent, and not
    // just whether it succeeded.
    EXPECT_EQ(sdkRequests("initialize") > 0, c.adsStart);
    expectMenuOnTime(2);
}

// A declined form still logs a plain update, because declining is an answer and not an error.
// UpdateError has a region that needs no consent, yet the ads stay off, since the failed update
// settles nothing. The case names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentOutcomeTest,
    ::testing::Values(ConsentCase{"NotRequired", ConsentStatus::NotRequired, false, std::nullopt, true,
                                  "Google Mobile Ads consent updated."},
                      ConsentCase{"Declined", ConsentStatus::Required, false, ConsentForm::Answer::Decline,
                                  false, "Google Mobile Ads consent updated."},
                      ConsentCase{"FormError", ConsentStatus::Required, false, ConsentForm::Answer::Error,
                                  false, "Failed to gather consent with error: "},
                      ConsentCase{"UpdateError", ConsentStatus::NotRequired, true, std::nullopt, false,
                                  "Failed to gather consent with error: "}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, NetworkStartFailuresLeaveTheGameGoingAndTheMenuOnTime) {
    // Both networks are allowed to start but fail to, which separates this from the cases where
    // consent holds them back.
    MobileAdsSimulation::setInitError(true);
    UnityAds::setInitError(true);
    ConsentInformation::setConsentStatus(ConsentStatus::NotRequired);
    startBoot();
    runFor(1.5);
    EXPECT_GE(logged("Unity Ads initialization failed => error: "), 1u) << logText();
    EXPECT_GE(logged("ADMOB Initialized: "), 1u);
    ads().ShowBanner();
    ads().ExecuteSequence_Interstitial(0);
    runFor(1);
    EXPECT_EQ(showing(), "none");
    EXPECT_EQ(banners(), "none");
    expectMenuOnTime(2.5);
}

TEST_F(AdManagerTest, TheMenuIsLoadedOnceInRealTimeEvenWhenTheLoadingTaskRunsTwice) {
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    startBoot();
    // Stops game time, so the app-open request and the menu can come due only if their waits are
    // counted in real time.
    platform::Time::setTimeScale(0);
    runFor(1);
    EXPECT_EQ(ads().requests, std::vector<std::string>{"RequestNewAppOpenAd"});
    // A second run of the task, begun about 1 s in. It makes its own app-open request, which is
    // why the record ends with two, but must leave the menu alone.
    ads().startTask("LoadMenuScene");
    expectMenuOnTime(1);
    // Marked, so that a second load of the menu would show as a fresh marker.
    object("menuMarker").setActive(false);
    // The second task's menu time is about 1.03 + 10.5 = 11.5 s. The check above ended at 10.7 s,
    // so two more seconds go past it, and a repeated load would bring a new, active marker.
    runFor(2);
    ASSERT_NE(find("menuMarker"), nullptr);
    EXPECT_FALSE(object("menuMarker").activeSelf()) << "the menu was loaded a second time";
    EXPECT_EQ(ads().requests, (std::vector<std::string>{"RequestNewAppOpenAd", "RequestNewAppOpenAd"}));
}

TEST_F(AdManagerTest, AnInvalidReleaseDateIsReportedAndTheRunGoesOn) {
    Options options;
    options.day = 31;
    options.month = 2;
    startBoot(options);
    // The date is printed without leading zeros, in the order year, month, day.
    EXPECT_EQ(logged("AdManager: the release date 2025-2-31 is not a date"), 1u);
    // Called with no valid release date set, to see that the comparison with the clock does not
    // end the run.
    ads().ShowAdmobBannerRectangle();
    runFor(1);
    EXPECT_NE(find("adManager"), nullptr);
}

TEST_F(AdManagerTest, NoNativeAdIsAskedForBeforeConsent) {
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    startBoot();
    runFor(1);
    // By now the form is open but unanswered. The request must leave one log line and nothing
    // else: no load, no loaded flag and no empty panel on screen.
    ads().ShowNativeAdvance_Small();
    runFor(1);
    EXPECT_EQ(sdkRequests("load native"), 0u);
    EXPECT_EQ(logged("ADMOB native ad waits for consent."), 1u);
    EXPECT_FALSE(ads().nativeAdLoaded_small);
    EXPECT_FALSE(object("nativeSmall").activeSelf());
}

}  // namespace
