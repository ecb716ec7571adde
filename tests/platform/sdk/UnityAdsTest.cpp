/*
 * Takes the simulated Unity network through start, load and show, and checks the answers its
 * listeners get. Calls return before their answer, which a later frame delivers to the Recorder as
 * one line of text, so tests act, advance time, then compare the lines taken. The order matters: a
 * placement must be loaded after the start has finished, and a show uses up that load. AdScreen
 * holds the ad being shown, and closing it or watching it to the end decides how the show
 * completes. The network's state is static, so a reset of the platform services has to clear it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlatformServices.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/UnityAds.h"

namespace platform::testing {
namespace {

// A handler of the network's answers that writes each one down.
class Recorder : public UnityAdsInitializationListener,
                 public UnityAdsLoadListener,
                 public UnityAdsShowListener {
  public:
    // Kept in order of arrival, so one comparison checks which answers came, how many and in what
    // order.
    std::vector<std::string> events;

    void onInitializationComplete() override { events.push_back("initialized"); }
    void onInitializationFailed(UnityAdsInitializationError error, const std::string& message) override {
        // Expected texts leave out the suffix for an empty message, so comparing them also checks
        // that the error came with an explanation.
        events.push_back("init failed " + std::string(toString(error)) +
                         (message.empty() ? " (no message)" : ""));
    }
    void onUnityAdsAdLoaded(const std::string& placementId) override {
        events.push_back("loaded " + placementId);
    }
    void onUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                const std::string& message) override {
        events.push_back("load failed " + placementId + " " + std::string(toString(error)) +
                         (message.empty() ? " (no message)" : ""));
    }
    void onUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                               const std::string& message) override {
        events.push_back("show failed " + placementId + " " + std::string(toString(error)) +
                         (message.empty() ? " (no message)" : ""));
    }
    void onUnityAdsShowStart(const std::string& placementId) override {
        events.push_back("start " + placementId);
    }
    void onUnityAdsShowClick(const std::string& placementId) override {
        events.push_back("click " + placementId);
    }
    void onUnityAdsShowComplete(const std::string& placementId, UnityAdsShowCompletionState state) override {
        events.push_back("complete " + placementId + " " + std::string(toString(state)));
    }

    // The events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class UnityAdsTest : public SdkFixture {
  protected:
    void initialize() {
        UnityAds::initialize("1234567", false, &recorder);
        frame();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_EQ(recorder.take(), Events{"initialized"});
    }
    // Loads with the default latency and waits for the answer.
    Events loaded(const std::string& placement) {
        UnityAds::load(placement, &recorder);
        wait(UnityAds::kDefaultLatencySeconds);
        // Taking the events also empties the recorder, so a caller that ignores the result can
        // still compare only what follows.
        return recorder.take();
    }

    // The network is given a plain pointer to it, so it lives in the fixture and outlasts the body
    // of the test.
    Recorder recorder;
};

TEST_F(UnityAdsTest, InitialisesOnTheNextFrame) {
    EXPECT_FALSE(UnityAds::isInitialized());
    UnityAds::initialize("1234567", true, &recorder);
    EXPECT_TRUE(recorder.events.empty()) << "answered inside the call";
    EXPECT_FALSE(UnityAds::isInitialized());
    // A second start while the first is under way is ignored.
    UnityAds::initialize("other", false, &recorder);
    frame();
    // A single event, with the first call's game id and test mode below, shows that the second
    // start was dropped and not queued.
    EXPECT_EQ(recorder.take(), Events{"initialized"});
    EXPECT_TRUE(UnityAds::isInitialized());
    EXPECT_EQ(UnityAds::gameId(), "1234567");
    EXPECT_TRUE(UnityAds::testMode());
    // Once started, a start does nothing.
    UnityAds::initialize("1234567", false, &recorder);
    // Several frames give an unwanted answer time to appear.
    frames(3);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(UnityAdsTest, AFailedInitialisationCanBeTriedAgain) {
    struct Case {
        std::string gameId;
        bool initError;
        std::string event;
    };
    // In the second case the error switch is off, so the empty game id alone causes the failure.
    // Neither failure may block the starts that follow.
    for (const Case& c : {Case{"1234567", true, "init failed INTERNAL_ERROR"},
                          Case{"", false, "init failed INVALID_ARGUMENT"}}) {
        UnityAds::setInitError(c.initError);
        UnityAds::initialize(c.gameId, false, &recorder);
        frame();
        EXPECT_EQ(recorder.take(), Events{c.event});
        EXPECT_FALSE(UnityAds::isInitialized());
    }
    UnityAds::setInitError(false);
    initialize();
    EXPECT_TRUE(UnityAds::isInitialized());
}

TEST_F(UnityAdsTest, LoadsAnswerAfterTheLatencyAndFollowTheFill) {
    initialize();
    UnityAds::load("Interstitial_Android", &recorder);
    // The two waits add up to the latency; the 0.05 s held back is three frames of 1/60 s.
    wait(UnityAds::kDefaultLatencySeconds - 0.05);
    EXPECT_TRUE(recorder.events.empty()) << "answered before the latency was over";
    wait(0.05);
    EXPECT_EQ(recorder.take(), Events{"loaded Interstitial_Android"});
    EXPECT_TRUE(UnityAds::isLoaded("Interstitial_Android"));

    UnityAds::setLatency(2);
    UnityAds::setFill(false);
    UnityAds::load("Rewarded_Android", &recorder);
    // An unfilled load takes the full latency too: 1.9 s is 114 frames without an answer, and the
    // 6 frames in the last 0.1 s reach the 2 s.
    wait(1.9);
    EXPECT_TRUE(recorder.events.empty());
    wait(0.1);
    EXPECT_EQ(recorder.take(), Events{"load failed Rewarded_Android NO_FILL"});
    EXPECT_FALSE(UnityAds::isLoaded("Rewarded_Android"));

    // Even with no latency, the answer waits for the next frame.
    UnityAds::setLatency(0);
    UnityAds::setFill(true);
    // The placement that has just failed can be loaded again.
    UnityAds::load("Rewarded_Android", &recorder);
    EXPECT_TRUE(recorder.events.empty());
    frame();
    EXPECT_EQ(recorder.take(), Events{"loaded Rewarded_Android"});
}

TEST_F(UnityAdsTest, LoadsFailBeforeInitialisationAndWithoutAPlacement) {
    UnityAds::load("Interstitial_Android", &recorder);
    // One frame is enough for a refused load, so the test does not wait for the latency.
    frame();
    EXPECT_EQ(recorder.take(), Events{"load failed Interstitial_Android INITIALIZE_FAILED"});
    initialize();
    UnityAds::load("", &recorder);
    frame();
    // The two spaces surround the empty placement name.
    EXPECT_EQ(recorder.take(), Events{"load failed  INVALID_ARGUMENT"});
}

TEST_F(UnityAdsTest, AShownInterstitialCoversTheScreenUntilClosedAndIsSpent) {
    initialize();
    ASSERT_EQ(loaded("Interstitial_Android"), Events{"loaded Interstitial_Android"});

    UnityAds::show("Interstitial_Android", &recorder);
    // The screen is covered and the load used up inside show(), while the start event waits for
    // the next frame.
    EXPECT_EQ(AdScreen::showing(), "unity interstitial Interstitial_Android");
    EXPECT_FALSE(UnityAds::isLoaded("Interstitial_Android"));
    EXPECT_TRUE(recorder.events.empty());
    frame();
    EXPECT_EQ(recorder.take(), Events{"start Interstitial_Android"});

    // The interstitial stays up by itself this long, which is still under the 5 s auto close
    // checked for rewarded videos below.
    wait(4.5);
    EXPECT_TRUE(AdScreen::covered());
    ASSERT_TRUE(AdScreen::close());
    EXPECT_FALSE(AdScreen::covered());
    EXPECT_TRUE(recorder.events.empty());
    frame();
    // Closing uncovers the screen at once but reports a frame later, and as SKIPPED because the ad
    // was not watched to its end.
    EXPECT_EQ(recorder.take(), Events{"complete Interstitial_Android SKIPPED"});

    // There was no new load since the first show, so the placement is not ready.
    UnityAds::show("Interstitial_Android", &recorder);
    frame();
    EXPECT_EQ(recorder.take(), Events{"show failed Interstitial_Android NOT_READY"});
    EXPECT_FALSE(AdScreen::covered());
}

TEST_F(UnityAdsTest, ARewardedVideoCompletesWhenWatchedOrLeftAloneFor5Seconds) {
    initialize();
    // Watched to the end by the user.
    ASSERT_EQ(loaded("Rewarded_Android"), Events{"loaded Rewarded_Android"});
    UnityAds::show("Rewarded_Android", &recorder);
    EXPECT_EQ(AdScreen::showing(), "unity rewarded Rewarded_Android");
    frame();
    ASSERT_TRUE(AdScreen::watchToEnd());
    frame();
    EXPECT_EQ(recorder.take(), (Events{"start Rewarded_Android", "complete Rewarded_Android COMPLETED"}));

    // Left alone: it closes itself, watched, after 5 s of real time, whatever the time scale.
    ASSERT_EQ(loaded("Rewarded_Android"), Events{"loaded Rewarded_Android"});
    // With scaled time stopped, only real time can bring the ad to its close. wait() counts real
    // time as well, so it still ends.
    Time::setTimeScale(0);
    UnityAds::show("Rewarded_Android", &recorder);
    wait(AdScreen::kAutoCloseSeconds - 0.1);
    EXPECT_TRUE(AdScreen::covered());
    wait(0.1);
    EXPECT_FALSE(AdScreen::covered());
    // The screen is free already; the completion event needs one more frame.
    frame();
    EXPECT_EQ(recorder.take(), (Events{"start Rewarded_Android", "complete Rewarded_Android COMPLETED"}));
}

TEST_F(UnityAdsTest, ShowsFailWhenNotReady) {
    // Nothing is started or loaded here, and the missing start is the error reported.
    UnityAds::show("Interstitial_Android", &recorder);
    frame();
    EXPECT_EQ(recorder.take(), Events{"show failed Interstitial_Android NOT_INITIALIZED"});

    initialize();
    // Both placements are loaded before either is shown, so the second show can fail only because
    // the screen is taken.
    loaded("Interstitial_Android");
    loaded("Rewarded_Android");
    UnityAds::show("Rewarded_Android", &recorder);
    // Another ad covers the screen: this one fails and stays loaded for later.
    UnityAds::show("Interstitial_Android", &recorder);
    frame();
    EXPECT_EQ(recorder.take(),
              (Events{"start Rewarded_Android", "show failed Interstitial_Android ALREADY_SHOWING"}));
    EXPECT_TRUE(UnityAds::isLoaded("Interstitial_Android"));
    EXPECT_EQ(AdScreen::showing(), "unity rewarded Rewarded_Android");
}

TEST_F(UnityAdsTest, AShowThatFailsInThePlayerSpendsThePlacement) {
    initialize();
    loaded("Interstitial_Android");
    // Set after the load, so the load succeeds and only the show fails.
    UnityAds::setShowError(true);
    UnityAds::show("Interstitial_Android", &recorder);
    EXPECT_FALSE(AdScreen::covered());
    frame();
    EXPECT_EQ(recorder.take(), Events{"show failed Interstitial_Android VIDEO_PLAYER_ERROR"});
    // Unlike a show refused because another ad is up, this failure uses up the load.
    EXPECT_FALSE(UnityAds::isLoaded("Interstitial_Android"));
}

TEST_F(UnityAdsTest, AnswersToAListenerThatIsGoneAreSkipped) {
    auto gone = std::make_unique<Recorder>();
    UnityAds::initialize("1234567", false, gone.get());
    // The listener is destroyed before its answer is due. Start, load and show each get a new one
    // below, because each call is handed its own listener.
    gone.reset();
    frame();
    EXPECT_TRUE(UnityAds::isInitialized()) << "the start must finish without its listener";

    gone = std::make_unique<Recorder>();
    UnityAds::load("Interstitial_Android", gone.get());
    gone.reset();
    wait(1);
    EXPECT_TRUE(UnityAds::isLoaded("Interstitial_Android"));

    gone = std::make_unique<Recorder>();
    UnityAds::show("Interstitial_Android", gone.get());
    gone.reset();
    frame();
    // The frame before this was due to report the start and the one after it the completion, so
    // both answers meet a destroyed listener.
    EXPECT_TRUE(AdScreen::close());
    frame();  // the sanitizer build catches a call through the stale listener
}

TEST_F(UnityAdsTest, PlacementsNamingARewardAreRewarded) {
    EXPECT_TRUE(UnityAds::isRewardedPlacement("Rewarded_Android"));
    // Either case of the first letter counts, but the word video alone does not.
    EXPECT_TRUE(UnityAds::isRewardedPlacement("rewardedVideo"));
    EXPECT_FALSE(UnityAds::isRewardedPlacement("Interstitial_iOS"));
    EXPECT_FALSE(UnityAds::isRewardedPlacement("video"));
}

TEST_F(UnityAdsTest, ANewEngineStartsANetworkNotYetStarted) {
    initialize();
    loaded("Interstitial_Android");
    // The switches are moved off their defaults and a load is left pending, so the reset has
    // something to undo in each check below.
    UnityAds::setFill(false);
    UnityAds::setLatency(3);
    UnityAds::setInitError(true);
    UnityAds::setShowError(true);
    UnityAds::load("Rewarded_Android", &recorder);
    PlatformServices::resetAll();
    EXPECT_FALSE(UnityAds::isInitialized());
    EXPECT_FALSE(UnityAds::isLoaded("Interstitial_Android"));
    EXPECT_TRUE(UnityAds::fill());
    EXPECT_EQ(UnityAds::latency(), UnityAds::kDefaultLatencySeconds);
    EXPECT_FALSE(UnityAds::initError());
    EXPECT_FALSE(UnityAds::showError());
    // The dropped load had a latency of 3 s, so 4 s would have brought its answer had it survived
    // the reset.
    wait(4);
    EXPECT_TRUE(recorder.events.empty()) << "an answer of the last run came";
}

}  // namespace
}  // namespace platform::testing
