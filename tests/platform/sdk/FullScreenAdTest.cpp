/*
 * Runs the same tests over four full-screen ad formats. Each entry of kFormats hides its concrete
 * ad type behind a common load and show, so a test needs to know only the format's name and
 * whether it pays a reward. An ad is loaded, given listeners that note its events, and shown.
 * AdScreen then changes at once, while the events come on the next frame, which is why tests look
 * at the screen first and at the events after frame(). takeEvents() empties the list, so each step
 * can be checked by itself.
 */
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MobileAdsFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/mobileads/AppOpenAd.h"
#include "platform/sdk/mobileads/InterstitialAd.h"
#include "platform/sdk/mobileads/RewardedAd.h"
#include "platform/sdk/mobileads/RewardedInterstitialAd.h"

namespace platform {
namespace {

using namespace mobileads;

using AnyLoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

// One full-screen format, behind the same load and show for every test.
struct Format {
    // Serves as the test's suffix, so it may hold only letters, digits and underscores, and it
    // must also match the name the simulation uses in its journal and on the screen.
    const char* name;
    bool rewarded;
    // The callback may be empty. On failure it gets a null ad and an error.
    std::function<void(const std::string& unit, AnyLoadCallback)> load;
    // Formats that pay no reward ignore onReward. The ad must be of this entry's own type.
    std::function<void(FullScreenAd& ad, std::function<void(const Reward&)> onReward)> show;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Format. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

// Adapts the typed load of one ad class to the common signature. The shared pointer converts to
// the base class and keeps its ownership, and a null pointer stays null.
template <class Ad>
std::function<void(const std::string&, AnyLoadCallback)> loaderOf() {
    return [](const std::string& unit, AnyLoadCallback callback) {
        // An empty callback is passed on as an empty one. Wrapped in the lambda below it would
        // look callable to the loader and then throw std::bad_function_call when the answer came.
        if (!callback) {
            Ad::load(unit, AdRequest{}, {});
            return;
        }
        Ad::load(unit, AdRequest{}, [callback](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
            callback(std::move(ad), std::move(error));
        });
    };
}

// The casts turn the common ad back into its own type. They are casts to a reference, so an ad
// handed to the wrong entry throws std::bad_cast instead of being shown as something else.
const Format kFormats[] = {
    {"interstitial", false, loaderOf<InterstitialAd>(),
     [](FullScreenAd& ad, auto) { dynamic_cast<InterstitialAd&>(ad).show(); }},
    {"rewarded", true, loaderOf<RewardedAd>(),
     [](FullScreenAd& ad, auto onReward) { dynamic_cast<RewardedAd&>(ad).show(std::move(onReward)); }},
    {"rewardedinterstitial", true, loaderOf<RewardedInterstitialAd>(),
     [](FullScreenAd& ad, auto onReward) {
         dynamic_cast<RewardedInterstitialAd&>(ad).show(std::move(onReward));
     }},
    {"appopen", false, loaderOf<AppOpenAd>(),
     [](FullScreenAd& ad, auto) { dynamic_cast<AppOpenAd&>(ad).show(); }},
};

class FullScreenAdTest : public testing::MobileAdsFixture, public ::testing::WithParamInterface<Format> {
  protected:
    const Format& format() const { return GetParam(); }

    // Loads for the unit and waits for the answer.
    std::shared_ptr<FullScreenAd> loaded(const std::string& unit = "ca-app-pub-test/1") {
        // The callback writes to these locals by reference, so the wait below must last until the
        // answer has come. It asks the simulation for its latency and so follows a test that
        // changed it.
        std::shared_ptr<FullScreenAd> held;
        std::optional<LoadAdError> error;
        format().load(unit, [&](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> e) {
            held = std::move(ad);
            error = std::move(e);
        });
        wait(MobileAdsSimulation::latency());
        EXPECT_FALSE(error.has_value()) << error->getMessage();
        // A failed load has already been recorded as a failure; the check only keeps a null ad
        // from being dereferenced. Listeners are attached before the ad is returned, so no event
        // of a later show is missed.
        if (held) {
            listen(*held);
        }
        return held;
    }

    // Notes the reward in the same list as the other events, which lets a test check their order.
    // An amount of 10 of type Reward becomes "reward 10 Reward".
    void show(FullScreenAd& ad) {
        format().show(ad, [this](const Reward& reward) {
            note("reward " + std::to_string(static_cast<int>(reward.amount)) + " " + reward.type);
        });
    }

    // AdScreen names what covers the screen by network, format and ad unit, as in "admob rewarded
    // ca-app-pub-test/1".
    std::string screenShowing(const std::string& unit = "ca-app-pub-test/1") const {
        return std::string("admob ") + format().name + " " + unit;
    }

    // What a show hands the listeners on the next frame: opened, impression, then the earning.
    std::vector<std::string> shownEvents() const {
        // The paid value is asked of the simulation by format name, so the expected text follows
        // whatever amount that format earns.
        return {"opened", "impression",
                "paid " + std::to_string(MobileAdsSimulation::paidValue(format().name).value) + " USD"};
    }
};

TEST_P(FullScreenAdTest, ALoadAnswersWithAnAdAfterTheLatencyAndNeverBefore) {
    ASSERT_TRUE(MobileAdsSimulation::setLatency(1));
    int answers = 0;
    std::shared_ptr<FullScreenAd> held;
    format().load("ca-app-pub-test/1",
                  [&](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
                      ++answers;
                      held = std::move(ad);
                      EXPECT_FALSE(error.has_value());
                  });
    EXPECT_EQ(answers, 0) << "inside the call";
    // At 60 frames a second this is 59 of the 60 frames, and the single frame after it is the one
    // that completes the latency.
    wait(1 - kFrame);
    EXPECT_EQ(answers, 0) << "before the latency";
    frame();
    // These stop the test on failure, since the lines below use the ad and its response info.
    ASSERT_EQ(answers, 1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->adUnitId(), "ca-app-pub-test/1");
    EXPECT_STREQ(FullScreenAd::formatName(held->format()), format().name);
    EXPECT_TRUE(held->canShowAd());
    ASSERT_TRUE(held->getResponseInfo().has_value());
    EXPECT_NE(held->getResponseInfo()->toString().find("simulated-response-"), std::string::npos);
    // The journal notes the request made, and the answer adds no second entry.
    EXPECT_EQ(MobileAdsSimulation::journal(),
              std::vector<std::string>{std::string("load ") + format().name + " ca-app-pub-test/1"});
}

// A latency of 0 must not turn into a call from inside load(), or callers would have to cope with
// an answer that comes before load() returns.
TEST_P(FullScreenAdTest, WithNoLatencyTheAnswerStillWaitsForTheNextFrame) {
    ASSERT_TRUE(MobileAdsSimulation::setLatency(0));
    bool answered = false;
    format().load("unit",
                  [&](std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>) { answered = true; });
    EXPECT_FALSE(answered);
    frame();
    EXPECT_TRUE(answered);
}

// A way to make a load fail: fill and unit are set up, and code is the error expected.
struct LoadFailure {
    const char* what;
    bool fill;
    const char* unit;
    int code;
};

// The two causes are kept apart: the first case has a good unit and no fill, the second has fill
// and an empty unit. Each must therefore produce its own code.
TEST_P(FullScreenAdTest, ALoadWithoutFillOrWithoutAnAdUnitAnswersWithAnError) {
    for (const LoadFailure& failure :
         {LoadFailure{"no fill", false, "unit", LoadAdError::kNoFill},
          LoadFailure{"empty ad unit", true, "", LoadAdError::kInvalidRequest}}) {
        MobileAdsSimulation::setFill(failure.fill);
        std::optional<LoadAdError> error;
        // Starts as true, so that a false can come only from a callback that was given a null ad.
        bool gotAd = true;
        format().load(failure.unit, [&](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> e) {
            gotAd = ad != nullptr;
            error = std::move(e);
        });
        wait(0.5);
        ASSERT_TRUE(error.has_value()) << failure.what;
        EXPECT_FALSE(gotAd) << failure.what;
        EXPECT_EQ(error->getCode(), failure.code) << failure.what;
        EXPECT_FALSE(error->getMessage().empty()) << failure.what;
    }
    MobileAdsSimulation::setFill(false);
    // Asks for the answer without a load. If there were no error, value_or() supplies a default
    // one, and the comparison fails where reading an empty optional would be undefined.
    EXPECT_EQ(MobileAdsSimulation::loadAnswer("unit", false).value_or(LoadAdError()).getMessage(),
              "No fill.");
}

TEST_P(FullScreenAdTest, AShownAdCoversTheScreenAndItsEventsComeOnTheNextFrame) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    ASSERT_NE(ad, nullptr);
    show(*ad);
    EXPECT_EQ(AdScreen::showing(), screenShowing());
    EXPECT_FALSE(ad->canShowAd()) << "a shown ad cannot be shown again";
    EXPECT_TRUE(events.empty()) << "inside show";
    frame();
    EXPECT_EQ(takeEvents(), shownEvents());
    // Two seconds is well short of the five after which an ad left alone counts as watched.
    wait(2);
    EXPECT_EQ(AdScreen::showing(), screenShowing()) << "it stays until closed";
    EXPECT_TRUE(events.empty());
}

TEST_P(FullScreenAdTest, ClosingItGrantsNoRewardAndTheClosedEventComesOnTheNextFrame) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    frame();
    // Discards the events of the opening, so that only what the close brings is left to compare.
    takeEvents();
    ASSERT_TRUE(AdScreen::close());
    EXPECT_EQ(AdScreen::showing(), "none");
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"closed"});
    // Six seconds passes the five-second mark. A timer still running for the closed ad would grant
    // the reward here.
    wait(6);
    EXPECT_TRUE(events.empty()) << "nothing more, the reward least of all";
    EXPECT_FALSE(AdScreen::close()) << "nothing left to close";
}

// Reward and close arrive in the same frame, and the reward must come first. The other formats
// bring the close alone.
TEST_P(FullScreenAdTest, WatchingToTheEndGrantsTheRewardOfARewardedFormatThenCloses) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    frame();
    takeEvents();
    ASSERT_TRUE(AdScreen::watchToEnd());
    frame();
    const std::vector<std::string> expected = format().rewarded
                                                  ? std::vector<std::string>{"reward 10 Reward", "closed"}
                                                  : std::vector<std::string>{"closed"};
    EXPECT_EQ(takeEvents(), expected);
    EXPECT_EQ(AdScreen::showing(), "none");
}

TEST_P(FullScreenAdTest, LeftAloneItIsWatchedToTheEndAfterFiveSecondsOfRealTimeEvenWithTimeStopped) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    // With the time scale at 0 game time stands still, so the ad has to count its five seconds in
    // real time or it would never end.
    ASSERT_TRUE(Time::setTimeScale(0));
    show(*ad);
    frame();
    takeEvents();
    // One frame has already run since the show, so this reaches frame 299 of the 300 in five
    // seconds. The two frames after it go to 301, which leaves room for rounding in the sum.
    wait(5 - 2 * kFrame);
    EXPECT_EQ(AdScreen::showing(), screenShowing()) << "before 5 s";
    wait(2 * kFrame);
    EXPECT_EQ(AdScreen::showing(), "none");
    // The screen is free as soon as the time is up, but the events need one more frame.
    frame();
    const std::vector<std::string> expected = format().rewarded
                                                  ? std::vector<std::string>{"reward 10 Reward", "closed"}
                                                  : std::vector<std::string>{"closed"};
    EXPECT_EQ(takeEvents(), expected);
}

// An ad is good for one show. The second is refused with an event on the next frame, not inside
// show(), and the screen stays free.
TEST_P(FullScreenAdTest, ASecondShowOfTheSameAdFailsToOpen) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    frame();
    AdScreen::close();
    frame();
    takeEvents();
    show(*ad);
    EXPECT_EQ(AdScreen::showing(), "none");
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"failed 1 The ad has already been shown."});
}

TEST_P(FullScreenAdTest, AShowWhileAnotherAdCoversTheScreenFailsToOpen) {
    // Another network's ad takes the screen first. A non-zero result means that it got it.
    const std::uint64_t other = AdScreen::cover({"unity", "interstitial", "Interstitial_Android", {}, {}});
    ASSERT_NE(other, 0u);
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"failed 4 Another full-screen ad is already showing."});
    EXPECT_EQ(AdScreen::showing(), "unity interstitial Interstitial_Android");
    // A refusal because the screen is taken does not use the ad up, unlike a real show, so the
    // game can try again later.
    EXPECT_TRUE(ad->canShowAd()) << "it was never shown";
}

TEST_P(FullScreenAdTest, AShowMadeToFailFailsToOpenAndCoversNothing) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    MobileAdsSimulation::setShowError(true);
    show(*ad);
    EXPECT_EQ(AdScreen::showing(), "none");
    frame();
    ASSERT_EQ(events.size(), 1u);
    // rfind() with position 0 can match only at the start of the text, so this checks the prefix
    // and leaves the wording of the message open.
    EXPECT_EQ(events[0].rfind("failed 0 ", 0), 0u) << events[0];
}

// A click needs an ad on screen: before the show the call returns false. Once the ad is up the
// click is accepted at once and noted a frame later.
TEST_P(FullScreenAdTest, AClickOnTheAdOnScreenReachesItsListener) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    EXPECT_FALSE(MobileAdsSimulation::clickShowing()) << "nothing on screen yet";
    show(*ad);
    frame();
    takeEvents();
    ASSERT_TRUE(MobileAdsSimulation::clickShowing());
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"clicked"});
}

TEST_P(FullScreenAdTest, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    // Destroyed in the same frame as the show, while the opened, impression and paid events are
    // still waiting. They must be dropped with the ad.
    ad->destroy();
    EXPECT_EQ(AdScreen::showing(), "none");
    EXPECT_FALSE(ad->canShowAd());
    EXPECT_FALSE(ad->getResponseInfo().has_value());
    wait(6);
    EXPECT_TRUE(events.empty()) << "not even the events of the show before it";
    // Cleared here so that the one line counted below belongs to the show that follows. Showing a
    // destroyed ad is only logged and raises no failed event.
    clearLog();
    show(*ad);
    frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(logLines().size(), 1u) << logText();
}

TEST_P(FullScreenAdTest, AnAdLetGoWhileOnScreenStaysUntilClosedAndRaisesNothing) {
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    // Gives up the test's only reference in the frame of the show. The screen does not depend on
    // it and stays covered, while the waiting events are not delivered.
    ad.reset();
    frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdScreen::showing(), screenShowing());
    EXPECT_TRUE(AdScreen::close());
    frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdScreen::showing(), "none");
}

// Goes through the empty branch of loaderOf(). The wait runs past the latency, so the missing
// callback is met at the time the answer is due.
TEST_P(FullScreenAdTest, ALoadWithoutACallbackIsHarmless) {
    format().load("unit", {});
    wait(1);
    EXPECT_EQ(MobileAdsSimulation::journal().size(), 1u);
}

// On an iPhone, with the option set, the game goes to the background under the ad. The reward it earned must
// reach it before it hears that it is back, as the SDK delivers them, and before the ad says it closed.
TEST_P(FullScreenAdTest, OnAnIPhoneTheRewardComesBeforeTheReturnFromTheBackground) {
    Application::setPlatform(RuntimePlatform::IPhonePlayer);
    MobileAdsSimulation::setIosAppPauseOnBackground(true);
    struct PauseListener : Behaviour {
        std::function<void(bool)> heard;
        void onApplicationPause(bool paused) override { heard(paused); }
    };
    // The function is set as soon as the component exists, because an empty one would throw when
    // the first pause is announced.
    world().create("listener").addComponent<PauseListener>().heard = [this](bool paused) {
        note(paused ? "background" : "back");
    };
    std::shared_ptr<FullScreenAd> ad = loaded();
    show(*ad);
    frame();
    // Taken even though only its front is checked: it clears the list, so the comparison at the
    // end sees the closing alone.
    const std::vector<std::string> shown = takeEvents();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "background");
    ASSERT_TRUE(AdScreen::watchToEnd());
    frame();
    const std::vector<std::string> expected =
        format().rewarded ? std::vector<std::string>{"reward 10 Reward", "back", "closed"}
                          : std::vector<std::string>{"back", "closed"};
    EXPECT_EQ(takeEvents(), expected);
}

// The name generator gives each run a readable suffix such as "/rewarded", in place of
// GoogleTest's plain index.
INSTANTIATE_TEST_SUITE_P(EveryFormat, FullScreenAdTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace platform
