/*
 * Checks the AdMob full-screen slots (interstitial, rewarded interstitial and plain rewarded)
 * through the handler that requests and shows them. A request loads an ad into its slot over the
 * following frames, a ready flag then lets the handler show it, and the simulation's callbacks
 * come back as log lines, manager requests and the app-open flag. A rewarded request tries the
 * rewarded interstitial first and turns to the plain rewarded ad if that load fails. Tests
 * therefore have to run frames between requesting, showing and checking, and set simulated errors
 * just before the step that should meet them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ads/AdHandlersFixture.h"
#include "platform/core/Time.h"

namespace {

using ads::testing::AdHandlersFixture;
using Morvane::AdmobInterstitial;
using Morvane::AdmobRewarded;
using Morvane::AdmobRewardedInterstitial;
using platform::AdScreen;
using platform::Time;
using platform::mobileads::MobileAdsSimulation;

class AdmobFullScreenTest : public AdHandlersFixture {
  protected:
    // How many lines matched the pattern.
    static long loggedMatching(const std::string& pattern) {
        const std::regex expression(pattern);
        long count = 0;
        for (const std::string& line : logLines()) {
            // regex_search accepts a match anywhere in the line, so a pattern meant for the whole
            // line needs ^ and $. A line counts once however many matches it holds.
            count += std::regex_search(line, expression) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AdmobFullScreenTest, ALoadedInterstitialIsReportedAtTheNextFrameAndShownOnce) {
    loadAdsAndSettle();
    AdmobInterstitial& interstitial = slot<AdmobInterstitial>("interstitial");
    ASSERT_TRUE(interstitial.interstitialAd);
    EXPECT_TRUE(handler().IsAnyInterstitialAdReady());
    EXPECT_EQ(logged("ADMOB Interstitial_HighECPM: Loaded"), 1u);
    EXPECT_EQ(logged("Interstitital ad loaded"), 1u);

    EXPECT_TRUE(handler().ShowInterstitial());
    EXPECT_FALSE(handler().IsAnyInterstitialAdReady()) << "cleared before the show";
    EXPECT_EQ(showing(), "admob interstitial and-interstitial");
    // An interstitial holds app-open ads back from the moment it is shown, whereas the plain
    // rewarded ad does so once its reward is earned.
    EXPECT_FALSE(manager().appopenAfterInit);
    runFor(0.2);
    // The amount and the currency are matched by their form alone, as digits and three capital
    // letters.
    EXPECT_EQ(loggedMatching(R"(^Interstitial ad paid \d+ [A-Z]{3}\.$)"), 1) << logText();
    EXPECT_EQ(logged("Interstitial ad full screen content opened."), 1u);
    AdScreen::close();
    runFor(0.2);
    EXPECT_EQ(logged("Interstitial ad full screen content closed."), 1u);
    EXPECT_TRUE(interstitial.interstitialAd) << "a shown ad stays held until the next request";
    // The slot is not empty here, so the refusal comes from the spent ad and is logged. An empty
    // slot also returns false but logs no such line.
    EXPECT_FALSE(interstitial.ShowAd()) << "the SDK says a spent ad cannot be shown again";
    EXPECT_EQ(logged("Interstitial ad is not ready yet."), 1u);
}

TEST_F(AdmobFullScreenTest, RequestingWhileAnAdIsHeldDestroysItBeforeTheNewLoad) {
    loadAdsAndSettle();
    AdmobInterstitial& interstitial = slot<AdmobInterstitial>("interstitial");
    // This second handle keeps the old ad reachable once the slot has let go of it, so that its
    // destroyed state can be read and the new ad told apart from it.
    const auto held = interstitial.interstitialAd;
    ASSERT_TRUE(held);
    clearLog();
    MobileAdsSimulation::clearJournal();

    interstitial.RequestNewAd();
    EXPECT_EQ(logged("Destroying interstitial ad."), 1u);
    EXPECT_TRUE(held->isDestroyed());
    // Between the request and the end of the load the slot is empty, so there is no ad to show in
    // that time.
    EXPECT_FALSE(interstitial.interstitialAd);
    EXPECT_EQ(journal(), std::vector<std::string>{"load interstitial and-interstitial"});
    runFor(1);
    EXPECT_TRUE(interstitial.interstitialAd);
    EXPECT_NE(interstitial.interstitialAd, held);
}

TEST_F(AdmobFullScreenTest, NoFillIsLoggedAndNothingIsShown) {
    MobileAdsSimulation::setFill(false);
    loadAdsAndSettle();
    EXPECT_EQ(logged("Interstitial ad failed to load an ad with error : No fill."), 1u) << logText();
    EXPECT_FALSE(handler().IsAnyInterstitialAdReady());
    EXPECT_FALSE(slot<AdmobInterstitial>("interstitial").interstitialAd);
    EXPECT_FALSE(handler().ShowInterstitial());
    EXPECT_FALSE(slot<AdmobInterstitial>("interstitial").ShowAd()) << "an empty slot returns false";
    EXPECT_EQ(logged("Interstitial ad is not ready yet."), 0u) << "without an error line";
    // No ad was shown, so nothing may hold app-open ads back.
    EXPECT_TRUE(manager().appopenAfterInit);
}

TEST_F(AdmobFullScreenTest, AShowThatFailsToOpenClearsTheFlagAndLeavesTheGameRunning) {
    loadAdsAndSettle();
    // Set after loading, so that the ad is ready and the failure comes from opening it.
    MobileAdsSimulation::setShowError(true);
    // True means that the ad was passed on, not that it appeared; the failure arrives later
    // through a callback. The ready flag was cleared before the show and stays cleared.
    EXPECT_TRUE(handler().ShowInterstitial()) << "handed to the SDK";
    runFor(0.2);
    EXPECT_EQ(logged("Interstitial ad failed to open full screen content with error : "), 1u) << logText();
    EXPECT_EQ(showing(), "none");
    EXPECT_FALSE(handler().IsAnyInterstitialAdReady());
}

TEST_F(AdmobFullScreenTest, AFailedRewardedInterstitialLoadAsksForThePlainRewardedAdExactlyOnce) {
    loadAdsAndSettle();
    MobileAdsSimulation::clearJournal();
    MobileAdsSimulation::setFill(false);
    handler().RequestNewRewardedAd();
    // The two loads run one after the other, the second starting when the first has failed, so the
    // time must cover both.
    runFor(2);

    // The whole journal is compared, which fixes the order and also rules out a third load after
    // the plain rewarded ad finds no fill.
    EXPECT_EQ(journal(), (std::vector<std::string>{"load rewardedinterstitial and-rewardedinterstitial",
                                                   "load rewarded and-rewarded"}));
    EXPECT_EQ(logged("Rewarded interstitial ad failed to load an ad with error : No fill."), 1u);
    EXPECT_EQ(logged("ADMOB RewardedInterstitial_HighECPM not loaded"), 1u);
    EXPECT_EQ(logged("Rewarded ad failed to load an ad with error : No fill."), 1u) << "and nothing further";
    EXPECT_FALSE(handler().IsAnyRewardedAdReady());
    EXPECT_FALSE(handler().ShowRewardedAd());
}

TEST_F(AdmobFullScreenTest, ThePlainRewardedAdStandsInAndItsRewardRunsTheRewardStep) {
    loadAdsAndSettle();
    MobileAdsSimulation::setFill(false);
    // Fill counts as it stands when a load is requested. This first load is bound to fail even
    // though fill is switched on before any frame runs, and the plain rewarded load it leads to is
    // requested later and succeeds.
    handler().RequestNewRewardedAd();
    MobileAdsSimulation::setFill(true);  // only the rewarded interstitial finds no fill
    runFor(2);
    AdmobRewarded& rewarded = slot<AdmobRewarded>("rewarded");
    ASSERT_TRUE(handler().IsAnyRewardedAdReady()) << logText();
    EXPECT_TRUE(rewarded.IsAdAvailable());
    EXPECT_EQ(logged("ADMOB Rewarded_HighECPM Loaded"), 1u);

    EXPECT_TRUE(handler().ShowRewardedAd());
    EXPECT_EQ(logged("Showing rewarded ad."), 1u);
    EXPECT_EQ(showing(), "admob rewarded and-rewarded");
    EXPECT_TRUE(manager().appopenAfterInit) << "not suppressed at show time";
    AdScreen::watchToEnd();
    // 0.05 s is enough for the earned reward to be handled but short of the reward step's 0.1 s
    // wait; the further 0.2 s below passes it.
    runFor(0.05);
    EXPECT_FALSE(manager().appopenAfterInit) << "suppressed once the reward is earned";
    EXPECT_EQ(logged("Rewarded ad granted a reward: "), 1u);
    runFor(0.2);
    // The request list was not cleared after the start, so just its last entry is compared.
    EXPECT_EQ(manager().requests.back(), "Rewarded(NONE, 0)");
    EXPECT_FALSE(rewarded.IsAdAvailable());
}

// line is the full log text of the failed show, and readyAfter is what the handler must report
// about rewarded ads afterwards.
struct RewardedShowFailureCase {
    const char* name;
    bool plainRewarded;  // the rewarded interstitial found no fill, so the plain rewarded ad is shown
    const char* line;
    bool readyAfter;
};

class AdmobRewardedShowFailureTest : public AdmobFullScreenTest,
                                     public ::testing::WithParamInterface<RewardedShowFailureCase> {};

TEST_P(AdmobRewardedShowFailureTest, AShowThatFailsToOpenIsLoggedRewardsNothingAndTheGameGoesOn) {
    const RewardedShowFailureCase& want = GetParam();
    loadAdsAndSettle();
    // For the plain rewarded case this turns fill off, so the rewarded interstitial fails and the
    // plain ad loads once fill is back on. For the other case fill stays on and the rewarded
    // interstitial loads directly.
    MobileAdsSimulation::setFill(!want.plainRewarded);
    handler().RequestNewRewardedAd();
    MobileAdsSimulation::setFill(true);
    runFor(2);
    ASSERT_TRUE(handler().IsAnyRewardedAdReady()) << logText();
    // Removes what was requested during the start and loading, so that an empty list below proves
    // that no reward step ran.
    manager().ClearRequests();

    MobileAdsSimulation::setShowError(true);
    EXPECT_TRUE(handler().ShowRewardedAd()) << "handed to the SDK";
    runFor(0.5);
    EXPECT_EQ(logged(want.line), 1u) << logText();
    EXPECT_EQ(showing(), "none");
    // The two formats differ here: after a failed show the handler still reports the rewarded
    // interstitial as ready, but no longer the plain rewarded ad.
    EXPECT_EQ(handler().IsAnyRewardedAdReady(), want.readyAfter);
    EXPECT_TRUE(manager().requests.empty()) << "no reward step";
    EXPECT_TRUE(manager().appopenAfterInit) << "and no suppression";
    EXPECT_EQ(Time::timeScale(), 1.0f) << "nothing holds the game";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdmobRewardedShowFailureTest,
    ::testing::Values(RewardedShowFailureCase{"RewardedInterstitialKeepsItsFlag", false,
                                              "Rewarded interstitial ad failed to open full screen content "
                                              "with error : Internal error: the ad could not be shown.",
                                              true},
                      RewardedShowFailureCase{"RewardedClearsItsFlag", true,
                                              "Rewarded ad failed to open full screen content with error : "
                                              "Internal error: the ad could not be shown.",
                                              false}),
    [](const ::testing::TestParamInfo<RewardedShowFailureCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(AdmobFullScreenTest, TheRewardedInterstitialIsShownFirstAndClosingEarlyRewardsNothing) {
    loadAdsAndSettle();
    handler().RequestNewRewardedAd();
    runFor(1);
    ASSERT_TRUE(handler().IsAnyRewardedAdReady());
    EXPECT_EQ(logged("ADMOB RewardedInterstitial_HighECPM loaded"), 1u);
    manager().ClearRequests();

    EXPECT_TRUE(handler().ShowRewardedAd());
    EXPECT_EQ(showing(), "admob rewardedinterstitial and-rewardedinterstitial");
    AdScreen::close();
    // One second is well past the 0.1 s of a reward step and well short of the four-second hold on
    // app-open ads, so either would be noticed below.
    runFor(1);
    EXPECT_EQ(logged("Rewarded interstitial ad full screen content closed."), 1u);
    EXPECT_EQ(logged("OnUserEarnedReward"), 0u);
    EXPECT_TRUE(manager().requests.empty()) << "no reward step";
    EXPECT_TRUE(manager().appopenAfterInit) << "and no suppression";
}

TEST_F(AdmobFullScreenTest, AWatchedRewardedInterstitialRunsTheRewardStepOnTheMainThread) {
    loadAdsAndSettle();
    handler().RequestNewRewardedAd();
    runFor(1);
    ASSERT_TRUE(handler().ShowRewardedAd());
    AdScreen::watchToEnd();
    runFor(0.05);
    EXPECT_FALSE(manager().appopenAfterInit);
    EXPECT_EQ(logged("ADMOB RewardedInterstitial_HighECPM OnUserEarnedReward: "), 1u) << logText();
    runFor(0.2);
    EXPECT_EQ(manager().requests.back(), "Rewarded(NONE, 0)");
    // Counted from the earned reward this makes 4.25 s, just past the hold.
    runFor(4);
    EXPECT_TRUE(manager().appopenAfterInit) << "4 s of real time later";
}

}  // namespace
