/*
 * Checks the parts of the mobile-ads simulation that belong to no single ad format:
 * initialisation, the executor that runs actions on a later frame, the options, the pause under an
 * ad, the latency and the reset. Answers and queued actions arrive as frames go by, so each test
 * makes its call, looks that nothing has happened yet, and then runs frames until the result is
 * due. The SDK's state is shared and static, and reset() is what clears it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "MobileAdsFixture.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/mobileads/InterstitialAd.h"
#include "platform/sdk/mobileads/MobileAds.h"
#include "platform/sdk/mobileads/MobileAdsEventExecutor.h"

namespace platform {
namespace {

using namespace mobileads;

class MobileAdsTest : public testing::MobileAdsFixture {
  protected:
    // The name is captured by copy because the callback runs long after this function has
    // returned. It adds to events and statuses together, so the same index in both belongs to the
    // same completion.
    void initialize(std::string name) {
        MobileAds::initialize([this, name](const InitializationStatus& status) {
            note(name + " " + status.toString());
            statuses.push_back(status);
        });
    }
    std::vector<InitializationStatus> statuses;
};

TEST_F(MobileAdsTest, InitialisationCompletesAfterTheLatencyAndNeverInsideTheCall) {
    initialize("first");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(MobileAds::isInitialized());

    // Half a second is 30 frames at 1/60 s. This runs 29 of them, and the next one completes the
    // default latency of 0.5 s.
    wait(0.5 - kFrame);
    EXPECT_TRUE(events.empty()) << "before the latency is over";
    frame();
    ASSERT_EQ(statuses.size(), 1u);
    const auto status = statuses[0].getAdapterStatusForClassName("com.google.android.gms.ads.MobileAds");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->initializationState, AdapterStatus::State::Ready);
    EXPECT_TRUE(MobileAds::isInitialized());
    EXPECT_NE(events[0].find("Ready"), std::string::npos) << events[0];
}

// A second call while the first is pending is neither merged with it nor refused. Both complete,
// in the order they were made, and both are in the journal.
TEST_F(MobileAdsTest, EveryInitialisationGetsItsOwnCompletion) {
    initialize("first");
    initialize("second");
    wait(0.5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("first", 0), 0u);
    EXPECT_EQ(events[1].rfind("second", 0), 0u);
    EXPECT_EQ(MobileAdsSimulation::journal(), (std::vector<std::string>{"initialize", "initialize"}));
}

// A failed initialisation still calls its completion; the failure is in the adapter's state and
// description. It also makes loads fail with an internal error.
TEST_F(MobileAdsTest, AFailingInitialisationReportsTheAdapterNotReadyAndLoadsFailUntilOneSucceeds) {
    MobileAdsSimulation::setInitError(true);
    initialize("failing");
    wait(0.5);
    ASSERT_EQ(statuses.size(), 1u);
    const AdapterStatus status = statuses[0].getAdapterStatusMap().begin()->second;
    EXPECT_EQ(status.initializationState, AdapterStatus::State::NotReady);
    EXPECT_FALSE(status.description.empty());
    EXPECT_FALSE(MobileAds::isInitialized());

    std::optional<LoadAdError> error;
    InterstitialAd::load("unit", {},
                         [&](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError> e) { error = e; });
    wait(0.5);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->getCode(), LoadAdError::kInternalError);

    // The failure is not final: with the switch off, one completed initialisation is enough for
    // loads to work again.
    MobileAdsSimulation::setInitError(false);
    initialize("again");
    wait(0.5);
    EXPECT_TRUE(MobileAds::isInitialized());
    bool loaded = false;
    InterstitialAd::load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
        loaded = ad != nullptr;
    });
    wait(0.5);
    EXPECT_TRUE(loaded);
}

// Queues an action from its update, the way an SDK callback's work is handed to the main thread.
class Queuer : public Behaviour {
  public:
    // Not owned. It must be set before the first frame, since update() writes through it
    // unchecked.
    std::vector<std::string>* notes = nullptr;
    // Limits the queueing to the first update, so that later frames show only what the executor
    // runs.
    bool queued = false;

    void update() override {
        if (queued) {
            return;
        }
        queued = true;
        // Kept by value, so that the action can report the frame it was queued in beside the one
        // it runs in.
        const std::uint64_t frame = Time::frameCount();
        MobileAdsEventExecutor::executeInUpdate([this, frame] {
            notes->push_back("first, queued in " + std::to_string(frame) + ", ran in " +
                             std::to_string(Time::frameCount()));
            // Queued by an action: the frame after, again.
            MobileAdsEventExecutor::executeInUpdate(
                [this] { notes->push_back("chained, ran in " + std::to_string(Time::frameCount())); });
        });
        MobileAdsEventExecutor::executeInUpdate([this] { notes->push_back("second"); });
        // Written directly and not queued, so it stands before both actions although it comes
        // after them in the code.
        notes->push_back("update " + std::to_string(frame));
    }
};

// Frame 1 notes "update 1", frame 2 runs "first" and "second" in the order queued, and frame 3
// runs the chained action. An action queued while the queue is being run thus waits a frame, so
// one that queues itself again cannot hold up the frame for ever.
TEST_F(MobileAdsTest, TheExecutorRunsQueuedActionsInOrderAtTheNextFrame) {
    world().create("queuer").addComponent<Queuer>().notes = &events;
    frame();
    EXPECT_EQ(events, std::vector<std::string>{"update 1"});
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "first, queued in 1, ran in 2", "second"}));
    frame();
    EXPECT_EQ(events.back(), "chained, ran in 3");
}

// The executor goes by frames, not by scaled time, so callbacks still arrive in a game that has
// stopped its clock.
TEST_F(MobileAdsTest, TheExecutorRunsAtTheNextFrameEvenWhileTimeIsStopped) {
    ASSERT_TRUE(Time::setTimeScale(0));
    bool ran = false;
    MobileAdsEventExecutor::executeInUpdate([&] { ran = true; });
    EXPECT_FALSE(ran);
    frame();
    EXPECT_TRUE(ran);
}

TEST_F(MobileAdsTest, TheOptionsAreKeptAndStartOffWithEachEngine) {
    EXPECT_FALSE(MobileAds::iosAppPauseOnBackground());
    EXPECT_FALSE(MobileAds::raiseAdEventsOnMainThread());
    MobileAds::setIosAppPauseOnBackground(true);
    MobileAds::setRaiseAdEventsOnMainThread(true);
    EXPECT_TRUE(MobileAds::iosAppPauseOnBackground());
    EXPECT_TRUE(MobileAds::raiseAdEventsOnMainThread());
}

// Notes the application's pauses and resumes.
class PauseWatcher : public Behaviour {
  public:
    // Each note carries the frame number, so a test can check when a pause came as well as whether
    // it did.
    std::vector<std::string> notes;
    void onApplicationPause(bool paused) override {
        notes.push_back((paused ? "paused " : "resumed ") + std::to_string(Time::frameCount()));
    }
};

// The platform and the option are given, and pauses says whether the game should go to the
// background.
struct PauseCase {
    RuntimePlatform platform;
    bool option;
    bool pauses;
};

// Both conditions are needed: an iPhone without the option and Android with it see no pause.
TEST_F(MobileAdsTest, OnAnIphoneWithTheOptionSetAFullScreenAdSendsTheGameToTheBackgroundWhileItShows) {
    PauseWatcher& watcher = world().create("watcher").addComponent<PauseWatcher>();
    for (const PauseCase& c : {PauseCase{RuntimePlatform::IPhonePlayer, true, true},
                               PauseCase{RuntimePlatform::IPhonePlayer, false, false},
                               PauseCase{RuntimePlatform::Android, true, false}}) {
        Application::setPlatform(c.platform);
        MobileAds::setIosAppPauseOnBackground(c.option);
        std::shared_ptr<InterstitialAd> held;
        InterstitialAd::load("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
            held = std::move(ad);
        });
        wait(0.5);
        ASSERT_NE(held, nullptr);
        // One watcher serves all the cases, so the notes of the case before are dropped first.
        watcher.notes.clear();
        // The frame of the show is the point to count from. An ad shown in frame 30 gives "paused
        // 31" and, being closed during that frame, "resumed 32".
        const std::uint64_t shownIn = Time::frameCount();
        held->show();
        EXPECT_TRUE(watcher.notes.empty()) << "never inside show";
        frame();
        AdScreen::close();
        frame();
        const std::vector<std::string> expected =
            c.pauses ? std::vector<std::string>{"paused " + std::to_string(shownIn + 1),
                                                "resumed " + std::to_string(shownIn + 2)}
                     : std::vector<std::string>{};
        EXPECT_EQ(watcher.notes, expected) << "option " << c.option;
    }
    Application::setPlatform(RuntimePlatform::Android);
}

TEST_F(MobileAdsTest, ALatencyThatIsNegativeOrNotANumberIsRefusedWithOneLine) {
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // test for less than 0 would let it through. A refused value leaves the latency at its default
    // of 0.5.
    for (const double bad : {-1.0, std::nan("")}) {
        clearLog();
        EXPECT_FALSE(MobileAdsSimulation::setLatency(bad));
        EXPECT_EQ(logLines().size(), 1u) << logText();
        EXPECT_DOUBLE_EQ(MobileAdsSimulation::latency(), 0.5);
    }
    EXPECT_TRUE(MobileAdsSimulation::setLatency(2));
    EXPECT_DOUBLE_EQ(MobileAdsSimulation::latency(), 2);
}

// What a new engine does to the SDK: nothing pending from the last run, every switch back to its default.
TEST_F(MobileAdsTest, AResetDropsWhatIsPendingAndRestoresTheDefaults) {
    // Each switch is moved away from its default first, since a reset that missed one could not be
    // noticed otherwise.
    MobileAdsSimulation::setFill(false);
    MobileAdsSimulation::setNativeFill(false);
    MobileAdsSimulation::setInitError(true);
    MobileAdsSimulation::setShowError(true);
    ASSERT_TRUE(MobileAdsSimulation::setLatency(3));
    bool ran = false;
    MobileAdsEventExecutor::executeInUpdate([&] { ran = true; });
    // Leaves a completion pending and an entry in the journal, so the reset has both to clear.
    initialize("dropped");

    MobileAdsSimulation::reset();
    // Longer than the latency of 3 s set above, so an initialisation that survived the reset would
    // have completed by now, whichever latency it was timed with.
    wait(3.5);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(MobileAdsSimulation::fill());
    EXPECT_TRUE(MobileAdsSimulation::nativeFill());
    EXPECT_FALSE(MobileAdsSimulation::initError());
    EXPECT_FALSE(MobileAdsSimulation::showError());
    EXPECT_DOUBLE_EQ(MobileAdsSimulation::latency(), 0.5);
    EXPECT_TRUE(MobileAdsSimulation::journal().empty());
}

}  // namespace
}  // namespace platform
