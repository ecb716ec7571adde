/*
 * Drives a level from its first kill to its end by calling EnemyDec and TaskDec directly on the
 * fixture's small scene. Each test begins with play, which starts the level and sets the counter's
 * figures. When the last enemy falls, a level without tasks completes at once, while one with
 * tasks stays open until TaskDec has brought TaskLeft to zero. The tests follow the effects
 * through the store, the controller's LevelUpp flag, the notification panel, the countdown and the
 * recorded ad requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "level/Timer.h"
#include "progress/Data_Store.h"

namespace level::testing {
namespace {

using Requests = std::vector<std::string>;

class EnemyCounterTest : public LevelFixture {
  protected:
    EnemyCounter& counter() { return component<EnemyCounter>("counter"); }
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }

    // A level with these totals, its briefing confirmed and the start's ad requests forgotten.
    void play(int level, int enemies, int tasks) {
        start(kLevelScene, level);
        // These are written after start, so they replace whatever the counter took on in its first
        // frame. Total and left are set alike so that the label counts down from a full level.
        counter().TotalEnemies = enemies;
        counter().TaskTotal = tasks;
        counter().EnemiesLeft = enemies;
        counter().TaskLeft = tasks;
        controller().ObjectstartBtnClikck();
        adRequests();
        engine().runFrame(1.0 / 60);
    }
    void notificationShownAs(const std::string& shown) {
        EXPECT_TRUE(active("notePanel"));
        EXPECT_EQ(text("noteText"), shown);
    }
};

TEST_F(EnemyCounterTest, EveryKillPaysAndTheLastCompletesALevelWithoutTasks) {
    play(1, 3, 0);
    // The scene authors this panel as hidden, so it is opened here to make the hiding on
    // completion visible.
    object("notePanel").setActive(true);
    counter().EnemyDec();
    counter().EnemyDec();
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(text("enemiesText"), "1 / 3");
    EXPECT_EQ(component<Data_Store>("store").totalScore, 200);
    EXPECT_FALSE(controller().LevelUpp);
    counter().EnemyDec();
    EXPECT_TRUE(controller().LevelUpp);
    EXPECT_FALSE(active("notePanel"));
    EXPECT_EQ(adRequests(), Requests{"RequestInterstitial"});
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(text("enemiesText"), "0 / 3");
    EXPECT_EQ(pref("TotalScore"), 0) << "coins are a float key";
    EXPECT_EQ(platform::Prefs::getFloat("TotalScore"), 300);
}

TEST_F(EnemyCounterTest, KillsAfterTheLastStillPayAndRepeatTheEnd) {
    play(1, 1, 0);
    counter().EnemyDec();
    // Drops the first kill's request, so the one found below can only come from the extra kill.
    adRequests();
    counter().EnemyDec();
    EXPECT_EQ(counter().EnemiesLeft, 0);
    EXPECT_EQ(component<Data_Store>("store").totalScore, 200);
    EXPECT_EQ(adRequests(), Requests{"RequestInterstitial"});
}

TEST_F(EnemyCounterTest, ASingleTaskIsRevealedAfterTheKillsAndCompletesTheLevel) {
    // Level 3 uses the third slot of Tasks, index 2, which holds task3. With two enemies the first
    // kill must leave it hidden.
    play(3, 2, 1);
    counter().EnemyDec();
    EXPECT_FALSE(active("task3"));
    counter().EnemyDec();
    EXPECT_TRUE(active("task3"));
    notificationShownAs("Pick up the gun");
    EXPECT_FALSE(component<Timer>("countdown").stop) << "level 3's phase is timed";
    EXPECT_TRUE(active("timerPanel"));
    EXPECT_FALSE(controller().LevelUpp);
    counter().TaskDec();
    EXPECT_EQ(counter().TaskLeft, 0);
    EXPECT_TRUE(controller().LevelUpp);
    EXPECT_FALSE(active("notePanel")) << "shown with the last task, then hidden in the same call";
    EXPECT_EQ(adRequests(), Requests{"RequestInterstitial"});
}

TEST_F(EnemyCounterTest, AnEmptyTaskSlotShowsNothingAndTheFirstTaskCompletes) {
    play(4, 1, 1);  // level 4's slot is empty
    counter().EnemyDec();
    EXPECT_FALSE(active("notePanel"));
    EXPECT_FALSE(controller().LevelUpp);
    EXPECT_EQ(logged("has no entry"), 0u) << "an empty slot is configuration, not an error";
    counter().TaskDec();
    EXPECT_TRUE(controller().LevelUpp);
}

TEST_F(EnemyCounterTest, TwoTasksAdvanceThePhaseBeforeCompleting) {
    // The fixture has two rows for level 7, picked by the tasks left: 2 gives the launcher text
    // without a countdown, 1 gives the truck text with one.
    play(7, 1, 2);
    counter().EnemyDec();
    notificationShownAs("Find the launcher");
    EXPECT_TRUE(component<Timer>("countdown").stop) << "no countdown for the first phase";
    counter().TaskDec();
    EXPECT_EQ(counter().TaskLeft, 1);
    notificationShownAs("Shoot the truck");
    EXPECT_FALSE(component<Timer>("countdown").stop);
    EXPECT_NEAR(component<Timer>("countdown").timeLeft, 60, 0.1);
    EXPECT_FALSE(controller().LevelUpp);
    counter().TaskDec();
    EXPECT_TRUE(controller().LevelUpp);
    counter().TaskDec();
    EXPECT_EQ(counter().TaskLeft, 0) << "extra reports are ignored";
}

TEST_F(EnemyCounterTest, ATaskReportedWhileEnemiesLiveIsCounted) {
    // Both rows of level 7 have afterEnemies set, so with three enemies alive neither applies. The
    // panel opens all the same, with its text untouched.
    play(7, 3, 2);
    counter().TaskDec();
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_EQ(counter().EnemiesLeft, 3);
    EXPECT_EQ(text("noteText"), "as authored") << "level 7's rows wait for the enemies";
    EXPECT_TRUE(active("notePanel"));
}

TEST_F(EnemyCounterTest, ALevelOutsideTheTaskSlotsSaysSoAndGoesOn) {
    play(11, 1, 1);
    // Starting level 11 may already have logged other arrays without an entry; only what the kill
    // reports should count.
    clearLog();
    counter().EnemyDec();
    EXPECT_EQ(logged("EnemyCounter.Tasks has no entry for level 11 (it holds 10)"), 1u) << logText();
    EXPECT_FALSE(active("notePanel"));
    counter().TaskDec();
    EXPECT_TRUE(controller().LevelUpp);
}

}  // namespace
}  // namespace level::testing
