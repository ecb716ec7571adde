/*
 * Covers what follows a completed level: the two coin tallies, the claim button, the stars layer
 * and its final buttons. Tests mostly enter through reachResults, which stops on the frame the
 * results screen appears, so the times that follow are measured from there. The tallies run for
 * one second of scaled time, and a second later the claim button shows. The rating depends on the
 * clock's counter and limit, which the tests set themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/BW_Timer.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/kits/effects/VictoryEffectsController.h"
#include "platform/ui/Canvas.h"
#include "progress/Data_Store.h"

namespace level::testing {
namespace {

using Requests = std::vector<std::string>;

class LevelResultsTest : public LevelFixture {
  protected:
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }

    // Level 4 played with this balance, completed, and run up to the moment the results screen appears.
    void reachResults(float balance) {
        setPref("TotalScore", 0);
        start(kLevelScene, 4);
        // Written into the running store after the start, so this balance is the one the results
        // count up to.
        component<Data_Store>("store").totalScore = balance;
        controller().ObjectstartBtnClikck();
        controller().LevelUpMethod();
        // Stepping one frame at a time, instead of running a fixed time, keeps the tallies at
        // their very beginning. It relies on LevelUpMethod having been called, as nothing else
        // brings the screen up.
        while (!active("levelUp")) {
            engine().runFrame(1.0 / 60);
        }
    }
};

TEST_F(LevelResultsTest, TalliesCountUpForASecondThenTheClaimButtonFollows) {
    reachResults(2500);
    // The frame the screen appeared in counted at most its own share of the second.
    EXPECT_LE(std::stoi(text("cashText")), 800 / 60 + 1);
    EXPECT_LE(std::stoi(text("totalText")), 2500 / 60 + 1);
    runFor(0.5);
    // Half of 800 is 400; the margin of 100 on each side allows for a few frames more or less.
    const int cashHalfway = std::stoi(text("cashText"));
    EXPECT_GT(cashHalfway, 300);
    EXPECT_LT(cashHalfway, 500);
    EXPECT_FALSE(controller().coinEnd);
    runFor(0.5);
    EXPECT_EQ(text("cashText"), "800") << "levelCash of level 4";
    EXPECT_EQ(text("totalText"), "2500");
    EXPECT_TRUE(controller().coinEnd);
    // The button comes one second after the tallies end: still hidden at 1.9 seconds, shown at
    // 2.05.
    runFor(0.9);
    EXPECT_FALSE(active("claim"));
    runFor(0.15);
    EXPECT_TRUE(active("claim"));
}

TEST_F(LevelResultsTest, ALongFrameEndsTheTalliesOnTheirTargets) {
    reachResults(1234);
    platform::Time::setTimeScale(3);
    engine().runFrame(1.0 / 3);  // one scaled second in a single step
    // The first step counts the full second and the second one shows it. The tallies must stop on
    // their targets however far a step overshoots.
    engine().runFrame(1.0 / 3);
    EXPECT_EQ(text("cashText"), "800");
    EXPECT_EQ(text("totalText"), "1234");
    EXPECT_TRUE(controller().coinEnd);
}

TEST_F(LevelResultsTest, AnEmptyBalanceShowsZeroThroughout) {
    reachResults(0);
    // Seventy frames last longer than the one-second tally, so its end is checked as well as its
    // course.
    for (int frame = 0; frame < 70; ++frame) {
        EXPECT_EQ(text("totalText"), "0");
        engine().runFrame(1.0 / 60);
    }
    EXPECT_TRUE(controller().coinEnd);
}

TEST_F(LevelResultsTest, ABalanceBeyondTheIntRangeEndsOnTheLargestInt) {
    // The value is above 2147483647, and converting such a float to int is undefined in C++, so
    // the tally has to limit it before showing it.
    reachResults(1e10f);  // only a damaged store holds that many coins
    runFor(1.1);
    EXPECT_EQ(text("totalText"), "2147483647");
    EXPECT_TRUE(controller().coinEnd);
}

TEST_F(LevelResultsTest, TalliesHoldWhileTimeIsStopped) {
    reachResults(2500);
    platform::Time::setTimeScale(0);
    engine().runFrame(1.0 / 60);  // a step shows what the step before it counted
    const std::string shown = text("cashText");
    runFor(2);
    EXPECT_EQ(text("cashText"), shown);
    EXPECT_FALSE(active("claim"));
}

TEST_F(LevelResultsTest, StarsLayerShowsTheRatingThenTheButtons) {
    reachResults(2500);
    // Set after the level has started, so that the rating is worked out against this limit and not
    // the level's own.
    BW_Timer::maxTime = 120;
    component<BW_Timer>("clock").timeCounter = 70;  // over half: three stars
    adRequests();
    // Before the claim button has shown: the stars layer still comes.
    controller().showlevelCompleteButtons();
    EXPECT_FALSE(active("claimBg"));
    EXPECT_TRUE(active("starsPanel"));
    EXPECT_TRUE(active("vfxCamera"));
    const auto& canvas = component<platform::Canvas>("canvas");
    EXPECT_EQ(canvas.renderMode, platform::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.worldCamera.get(), &component<platform::Camera>("vfxCamera"));
    const auto& effects = component<platform::VictoryEffectsController>("effects");
    EXPECT_EQ(effects.currentStars, 3);
    EXPECT_TRUE(effects.playing);
    EXPECT_TRUE(active("star3"));
    // The buttons, the silence and the ads come together about two seconds after the stars:
    // nothing yet at 1.9, everything at 2.05.
    runFor(1.9);
    EXPECT_FALSE(active("nextButton"));
    EXPECT_EQ(adRequests(), Requests{});
    runFor(0.15);
    EXPECT_TRUE(active("nextButton"));
    EXPECT_TRUE(active("replayButton"));
    EXPECT_EQ(platform::AudioListener::volume(), 0);
    EXPECT_EQ(adRequests(),
              (Requests{"HideBanner02", "ExecuteSequence_Interstitial(0)", "ShowAdmobBannerRectangle"}));
}

TEST_F(LevelResultsTest, AQuickLevelEarnsOneStar) {
    reachResults(0);
    BW_Timer::maxTime = 120;
    // A higher counter earns more stars: 20 of 120 is a sixth and gives one, where 70 of 120 gives
    // three.
    component<BW_Timer>("clock").timeCounter = 20;
    controller().checkStars(4);
    EXPECT_EQ(component<platform::VictoryEffectsController>("effects").currentStars, 1);
    EXPECT_TRUE(active("star1"));
    EXPECT_FALSE(active("star2"));
}

// The claim tally counts the level's figure doubled; it leaves coinEnd to the total tally.
TEST_F(LevelResultsTest, TheClaimTallyCountsTheLevelFigureDoubled) {
    reachResults(2500);
    runFor(1.1);
    // The ordinary tally has just set this flag, so it is cleared to show that the claim tally
    // does not set it again.
    controller().coinEnd = false;
    // The task is found by its name, so this string has to match the one the controller knows it
    // by.
    controller().startTask("UpdateClaimCoinsAmount");
    runFor(0.5);
    const int halfway = std::stoi(text("cashText"));
    // Half of 1600 is 800, with 200 allowed on each side.
    EXPECT_GT(halfway, 600);
    EXPECT_LT(halfway, 1000);
    runFor(0.6);
    EXPECT_EQ(text("cashText"), "1600") << "twice levelCash of level 4";
    EXPECT_FALSE(controller().coinEnd);
}

TEST_F(LevelResultsTest, AnUnconfiguredLevelKeepsItsCashTextAndSaysSo) {
    for (const int level : {0, 11, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        world().unloadScene(1);
        setPref("TotalScore", 0);
        start(kLevelScene, level);
        // Drops the messages logged during the start, so the count below covers only the end of
        // the level.
        clearLog();
        controller().LevelUpMethod();
        runFor(4);
        EXPECT_TRUE(active("levelUp"));
        // The dash is the label's authored text: without a figure the cash tally writes nothing,
        // while the total is still counted.
        EXPECT_EQ(text("cashText"), "-");
        EXPECT_EQ(text("totalText"), "0");
        EXPECT_EQ(logged("GamePlayUIControllerModified.levelCash has no entry for level " +
                         std::to_string(level) + " (it holds 10)"),
                  1u)
            << logText();
    }
}

}  // namespace
}  // namespace level::testing
