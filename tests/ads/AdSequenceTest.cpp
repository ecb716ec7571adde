/*
 * Runs the ad manager's interstitial and rewarded sequences against simulated AdMob and Unity Ads
 * networks and checks which ad appears, when it appears and what is granted. A typical test sets
 * fill first, because the networks load during the start, then starts the game through the
 * fixture, executes a sequence by index and steps time with runFor or runFrame. The outcome is
 * read from the ad on screen, the networks' ready flags, the overlay objects, the log and the
 * manager's request list. Several waits are bracketed by a check just before and just after the
 * limit, so a changed delay needs both steps changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "platform/core/Time.h"

namespace {

using Morvane::VideoRewardType;
using platform::AdScreen;
using platform::UnityAds;
using platform::mobileads::MobileAdsSimulation;

class AdSequenceTest : public Morvane::testing::AdLayerFixture {
  protected:
    // The networks up with an interstitial each: AdMob's from its initialisation, Unity's from its own.
    void startWithInterstitials() { startWithInterstitials(Options()); }
    void startWithInterstitials(const Options& options) {
        startWithAdsUp(options);
        // A failed ASSERT leaves only this helper and the calling test runs on, so later failures
        // in the same test may just follow from this one.
        ASSERT_TRUE(admob().IsAnyInterstitialAdReady()) << logText();
        ASSERT_TRUE(unity().isInterstitialLoaded) << logText();
    }
    // Picks the reward steps out of the manager's request list, in order. The opening bracket
    // belongs to the prefix: "Rewarded(NONE, 0)" is kept, "RequestInterstitialDelayed(2)" is not.
    // The result is empty if no reward step has run.
    std::vector<std::string> rewards() {
        std::vector<std::string> found;
        for (const std::string& request : ads().requests) {
            if (request.starts_with("Rewarded(")) {
                found.push_back(request);
            }
        }
        return found;
    }
};

// networks is the JSON array given to the options, and shown is the full text expected from
// showing(): network, format and ad unit.
struct OrderCase {
    const char* name;
    const char* networks;
    const char* shown;
    bool admobFirst;
};

class InterstitialOrderTest : public AdSequenceTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(InterstitialOrderTest, TheFirstNetworkWithAnInterstitialShowsItAndTheNextIsNotAsked) {
    Options options;
    options.interstitialNetworks = GetParam().networks;
    startWithInterstitials(options);
    ads().ExecuteSequence_Interstitial(0);
    // A network without an ad is passed over after two frames, so five frames are enough for a
    // wrongly asked second network to show up in the checks below.
    runFor(5 * kFrame);
    EXPECT_EQ(showing(), GetParam().shown);
    // A network that is asked to show gives up its ready flag, so the flags tell who was asked.
    // With AdMob first, Unity's stays true and AdMob's turns false; with Unity first it is the
    // other way round.
    EXPECT_EQ(unity().isInterstitialLoaded, GetParam().admobFirst) << "Unity Ads was asked";
    EXPECT_EQ(admob().IsAnyInterstitialAdReady(), !GetParam().admobFirst) << "AdMob was asked";
}

INSTANTIATE_TEST_SUITE_P(Sequences, InterstitialOrderTest,
                         ::testing::Values(OrderCase{"AdmobFirst", R"(["ADMOB", "UNITY"])",
                                                     "admob interstitial android/interstitial", true},
                                           OrderCase{"UnityFirst", R"(["UNITY", "ADMOB"])",
                                                     "unity interstitial Interstitial_Android", false}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique within the suite and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(AdSequenceTest, ANetworkWithoutAnAdIsPassedOverAfterTwoFrames) {
    // Fill is switched off for AdMob alone; Unity Ads keeps its own switch and still loads an
    // interstitial.
    MobileAdsSimulation::setFill(false);
    startWithAdsUp();
    ASSERT_FALSE(admob().IsAnyInterstitialAdReady());
    ASSERT_TRUE(unity().isInterstitialLoaded);
    ads().ExecuteSequence_Interstitial(0);
    // End of this frame: AdMob is asked; two frame ends later Unity Ads is.
    engine().runFrame(kFrame);
    engine().runFrame(kFrame);
    EXPECT_TRUE(unity().isInterstitialLoaded) << "asked too early";
    engine().runFrame(kFrame);
    EXPECT_FALSE(unity().isInterstitialLoaded) << "asked right after the third frame end";
    EXPECT_EQ(showing(), "unity interstitial Interstitial_Android");
    EXPECT_FALSE(ads().appopenAfterInit) << "app-open ads wait after a show";
    // Steps just past the four seconds for which a show holds app-open ads back.
    runFor(4.1);
    EXPECT_TRUE(ads().appopenAfterInit);
}

struct NothingCase {
    const char* name;
    const char* networks;
    bool admobFill;
    bool unityFill;
    bool showError;
};

class NoInterstitialTest : public AdSequenceTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NoInterstitialTest, NothingIsShownAndTheGameGoesOn) {
    // Both fill switches must be set before the start, since the interstitials are loaded during
    // it.
    MobileAdsSimulation::setFill(GetParam().admobFill);
    UnityAds::setFill(GetParam().unityFill);
    MobileAdsSimulation::setShowError(GetParam().showError);
    Options options;
    options.interstitialNetworks = GetParam().networks;
    startWithAdsUp(options);
    const double before = platform::Time::time();
    ads().ExecuteSequence_Interstitial(0);
    runFor(1);
    EXPECT_EQ(showing(), "none");
    // Game time has to advance with the second that was run. Had a failed show left the game
    // paused, the difference would fall below 0.95.
    EXPECT_NEAR(platform::Time::time() - before, 1, 0.05) << "the game goes on";
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// Each case leaves one reason for showing nothing: the empty sequence has fill on both networks,
// and the failing show lists AdMob alone so that Unity Ads cannot step in.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NoInterstitialTest,
    ::testing::Values(NothingCase{"NoFill", R"(["ADMOB", "UNITY"])", false, false, false},
                      NothingCase{"EmptySequence", "[]", true, true, false},
                      NothingCase{"AdmobFailsToOpen", R"(["ADMOB"])", true, false, true}),
    [](const ::testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

TEST_F(AdSequenceTest, AnUnknownSequenceShowsNothing) {
    startWithInterstitials();
    ads().ExecuteSequence_Interstitial(3);
    ads().ExecuteSequence_Rewarded(-1);
    // Nine seconds outlast the eight-second rewarded wait, so an ad that came up late would be
    // seen as well.
    runFor(9);
    EXPECT_EQ(showing(), "none");
    EXPECT_EQ(logged("AdManager: there is no interstitial sequence 3"), 1u);
    EXPECT_EQ(logged("AdManager: there is no rewarded sequence -1"), 1u);
    EXPECT_TRUE(unity().isInterstitialLoaded);
}

TEST_F(AdSequenceTest, RequestInterstitialAsksBothNetworksAndTheDelayedOneWaitsForGameTime) {
    MobileAdsSimulation::setFill(false);
    startWithAdsUp();
    // The start has already made load requests; clearing both records lets the counts below begin
    // at zero.
    MobileAdsSimulation::clearJournal();
    ads().ClearRequests();
    platform::Time::setTimeScale(0);
    ads().RequestInterstitialDelayed(2);
    runFor(5);
    EXPECT_EQ(sdkRequests("load interstitial"), 0u) << "a paused game holds the delay";
    platform::Time::setTimeScale(1);
    // The five paused seconds added nothing to the delay, so 1.9 s of game time is still short of
    // the 2 s asked for and the next 0.2 s crosses it at 2.1 s.
    runFor(1.9);
    EXPECT_EQ(sdkRequests("load interstitial"), 0u);
    runFor(0.2);
    EXPECT_EQ(sdkRequests("load interstitial"), 1u);
    EXPECT_EQ(ads().requests, std::vector<std::string>{"RequestInterstitialDelayed(2)"});
}

TEST_F(AdSequenceTest, ARewardedSequenceWithNoFillShowsTheCloseButtonAfterSevenSecondsAndGivesUpAtEight) {
    MobileAdsSimulation::setFill(false);
    UnityAds::setFill(false);
    startWithAdsUp();
    int notAvailable = 0;
    Morvane::AdManager::OnRewardedAdNotAvailable = [&notAvailable] { ++notAvailable; };
    // Real time: a paused game waits no longer.
    platform::Time::setTimeScale(0);
    ads().ExecuteSequence_Rewarded(0, VideoRewardType::COINS, 3);
    // The reward type and weapon index are recorded at the call itself, before any network has an
    // ad.
    EXPECT_EQ(ads().videoRewardType, VideoRewardType::COINS);
    EXPECT_EQ(ads().freeOneTimeWeaponIndex, 3);
    EXPECT_TRUE(active("adLoadingCanvas"));
    EXPECT_FALSE(active("adCloseButton"));
    // The checks fall at 6.9 and 7.1 s around the close button, then at 7.9 and 8.1 s around
    // giving up. The overlay must stay up between the two limits.
    runFor(6.9);
    EXPECT_FALSE(active("adCloseButton"));
    runFor(0.2);
    EXPECT_TRUE(active("adCloseButton"));
    EXPECT_TRUE(active("adLoadingCanvas"));
    runFor(0.8);
    EXPECT_TRUE(active("adLoadingCanvas"));
    runFor(0.2);
    EXPECT_FALSE(active("adLoadingCanvas"));
    EXPECT_FALSE(object("adCloseButton").activeSelf());
    runFor(0.1);
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(showing(), "none");
    EXPECT_TRUE(rewards().empty());
}

TEST_F(AdSequenceTest, ARewardedAdmobAdWatchedToTheEndRunsTheRewardStep) {
    startWithAdsUp();
    ads().ExecuteSequence_Rewarded(0, VideoRewardType::ONETIME_WEAPON, 4);
    EXPECT_TRUE(active("adLoadingCanvas"));
    runFor(1);
    EXPECT_FALSE(active("adLoadingCanvas")) << "the overlay goes as soon as AdMob has a rewarded ad";
    EXPECT_EQ(showing(), "admob rewardedinterstitial android/rewardedinterstitial");
    ASSERT_TRUE(AdScreen::watchToEnd());
    // Three frames are enough for the earned reward to hold back app-open ads but not for the
    // reward step. Together with the 0.1 s that follows they carry the clock past that step's
    // wait.
    runFor(3 * kFrame);
    EXPECT_FALSE(ads().appopenAfterInit);
    EXPECT_TRUE(rewards().empty()) << "the reward step waits 0.1 s";
    runFor(0.1);
    EXPECT_EQ(rewards(), std::vector<std::string>{"Rewarded(ONETIME_WEAPON, 4)"});
    runFor(4);
    EXPECT_TRUE(ads().appopenAfterInit);
}

TEST_F(AdSequenceTest, AClosedRewardedAdmobAdGrantsNothing) {
    startWithAdsUp();
    ads().ExecuteSequence_Rewarded(0);
    runFor(1);
    ASSERT_NE(showing(), "none");
    ASSERT_TRUE(AdScreen::close());
    runFor(1);
    EXPECT_TRUE(rewards().empty());
    // One second is shorter than the four-second hold, so true here means that closing early
    // started no hold at all.
    EXPECT_TRUE(ads().appopenAfterInit);
}

TEST_F(AdSequenceTest, TheGrantOfTheVideoAskedForRunsOnceAtTheRewardStepAndOnlyThere) {
    startWithAdsUp();
    int grants = 0;
    Morvane::AdManager::OnRewardEarned = [&grants] { ++grants; };
    ads().ExecuteSequence_Rewarded(0);
    runFor(1);
    ASSERT_TRUE(AdScreen::watchToEnd());
    runFor(3 * kFrame);
    EXPECT_EQ(grants, 0) << "the reward step waits 0.1 s";
    runFor(0.1);
    EXPECT_EQ(grants, 1);
    // A reward step called directly finds no grant left, because the first step used up the
    // callback. That is why it is assigned again for the second video.
    ads().RewardUser();
    runFor(0.2);
    EXPECT_EQ(grants, 1) << "granted once";

    // Closed early: no reward step, so nothing.
    Morvane::AdManager::OnRewardEarned = [&grants] { ++grants; };
    ads().ExecuteSequence_Rewarded(0);
    runFor(1);
    ASSERT_TRUE(AdScreen::close());
    runFor(1);
    EXPECT_EQ(grants, 1);
}

TEST_F(AdSequenceTest, AGrantAskedForWithNoVideoShownIsDropped) {
    MobileAdsSimulation::setFill(false);
    UnityAds::setFill(false);
    startWithAdsUp();
    int grants = 0;
    // Sequence 0 exists but finds no fill, while 5 does not exist; both ways of failing must drop
    // the grant.
    for (const int sequence : {0, 5}) {
        Morvane::AdManager::OnRewardEarned = [&grants] { ++grants; };
        ads().ExecuteSequence_Rewarded(sequence);
        runFor(9);
        // An empty std::function converts to false, so this checks that the callback itself was
        // cleared and not merely left uncalled.
        EXPECT_FALSE(Morvane::AdManager::OnRewardEarned) << "sequence " << sequence;
    }
    ads().RewardUser();
    runFor(0.2);
    EXPECT_EQ(grants, 0) << "a reward from elsewhere is not the failed video's";
}

TEST_F(AdSequenceTest, WithOnlyAUnityVideoTheOverlayWaitsEightSecondsAndUnityRewardsEvenASkip) {
    MobileAdsSimulation::setFill(false);
    startWithAdsUp();
    ads().ExecuteSequence_Rewarded(0);
    // Unity's video is ready all along, yet the overlay keeps waiting for AdMob until the eight
    // seconds are over.
    runFor(7.9);
    EXPECT_TRUE(active("adLoadingCanvas"));
    EXPECT_TRUE(unity().isRewardedLoaded);
    runFor(0.2);
    EXPECT_FALSE(active("adLoadingCanvas"));
    EXPECT_EQ(showing(), "unity rewarded Rewarded_Android");
    ASSERT_TRUE(AdScreen::close());
    runFor(0.3);
    // NONE and 0 are what a call with just the sequence index records. Closing the ad early still
    // leads to this step, unlike with AdMob.
    EXPECT_EQ(rewards(), std::vector<std::string>{"Rewarded(NONE, 0)"});
}

TEST_F(AdSequenceTest, TheRewardStepWaitsATenthOfARealSecondAndKeepsTheRecordedType) {
    startBoot();
    // With game time stopped, the step can only come due on real time: not yet at 0.05 s, but done
    // at 0.12 s.
    platform::Time::setTimeScale(0);
    ads().UpdaterRewardType(VideoRewardType::XCOINS);
    ads().RewardUser();
    runFor(0.05);
    EXPECT_TRUE(rewards().empty());
    runFor(0.07);
    EXPECT_EQ(rewards(), std::vector<std::string>{"Rewarded(XCOINS, 0)"});
    EXPECT_EQ(ads().videoRewardType, VideoRewardType::XCOINS);
}

TEST_F(AdSequenceTest, TheReleaseDateCheckHoldsFromMidnightOfTheReleaseDay) {
    startBoot();
    struct Case {
        const char* clock;
        bool released;
    };
    // The first two cases sit one minute apart on either side of midnight. The last two change the
    // year: a December day of the year before is still too early and a January day of the year
    // after is not, so month and day cannot be compared without the year.
    const Case cases[] = {{"2025-05-31T23:59", false},
                          {"2025-06-01T00:00", true},
                          {"2025-06-01T18:30", true},
                          {"2024-12-31T12:00", false},
                          {"2026-01-01T00:00", true}};
    for (const Case& c : cases) {
        setClock(c.clock);
        EXPECT_EQ(ads().ShowAdsForTimeCheck(), c.released) << c.clock;
    }
}

}  // namespace
