/*
 * Loads the full gameplay scene for one level after another and checks that its data and
 * behaviours agree. The level number travels through the LevelNumber preference, which load writes
 * before the scene is loaded, and the first frame then puts the level in place. The tests read the
 * result from the live objects and from the captured log, where an array too short for the level
 * reports itself. Asset data, the clock's pause flag and the log are process-wide, so the
 * constructor puts them into a known state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "frontend/SettingController.h"
#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayNotificationController.h"
#include "level/ObjectiveTasks.h"
#include "level/Timer.h"
#include "level/TypeWritterModified.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace level::testing {
namespace {

using platform::Engine;
using platform::Log;
using platform::Prefs;

// The game's own gameplay scene, as the binary loads it, over a preference store of the test's own.
class GameplaySceneTest : public ::testing::Test {
  protected:
    GameplaySceneTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        // Assets are kept for the whole program, so data read by an earlier test would otherwise
        // be used here in place of the game's own files.
        platform::DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
    }
    ~GameplaySceneTest() override { platform::DataAsset::unloadAll(); }

    // Loads the scene for a level and runs its first frame.
    void load(int level) {
        // Must come before loadNow, because the behaviours pick their level from this preference
        // as the scene starts.
        Prefs::setInt("LevelNumber", level);
        // Cleared for each load, so that logged counts only what this level reported, even in a
        // test that loads several.
        Log::capture().clear();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after load still run.
        ASSERT_TRUE(engine_.scenes().loadNow("gameplay"));
        engine_.runFrame(1.0 / 60);
    }

    platform::GameObject& object(std::string_view id) {
        platform::GameObject* found = engine_.world().findById(id);
        EXPECT_NE(found, nullptr) << id;
        // EXPECT_NE records the failure without stopping, so a new object is handed out to keep
        // the reference valid and let the remaining checks report too.
        return found != nullptr ? *found : engine_.world().create("missing");
    }
    template <class T>
    T& only() {
        T* found = engine_.world().findObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::string text(std::string_view id) {
        auto* label = object(id).getComponent<platform::Text>();
        return label != nullptr ? label->text : "<no text>";
    }
    static std::size_t logged(std::string_view text) { return Log::capture().count(text); }
    void runFor(double seconds) {
        // Whole frames only: the product is cut to an int, so 4 seconds give 240 frames and a
        // fraction of a frame is dropped.
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
            engine_.runFrame(1.0 / 60);
        }
    }

    Engine engine_;

  private:
    // prefs_ builds its path from directory_, so the directory has to be declared first. It is
    // also destroyed last of the two, after the store inside it has gone.
    platform::testing::TemporaryDirectory directory_{"level"};
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
};

TEST_F(GameplaySceneTest, EveryLevelStartsConfiguredWithItsBriefing) {
    // Indexed by level - 1, like the scene's own arrays: level 7 has 8 enemies and 2 tasks. A
    // change to the scene's figures has to be made here as well.
    const int enemies[] = {2, 3, 4, 5, 6, 8, 8, 8, 10, 8};
    const int tasks[] = {0, 0, 1, 1, 1, 1, 2, 1, 2, 2};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        load(level);
        EXPECT_EQ(logged("has no entry"), 0u);
        const auto& counter = only<EnemyCounter>();
        EXPECT_EQ(counter.EnemiesLeft, enemies[level - 1]);
        EXPECT_EQ(counter.TaskLeft, tasks[level - 1]);
        EXPECT_TRUE(object("briefingPanel").activeInHierarchy());
        EXPECT_TRUE(object("levelContent" + std::to_string(level)).activeSelf());
        const auto at = object("player").transform().position();
        const auto startPoint = object("startPoint" + std::to_string(level)).transform().position();
        // Only x and z are compared, so the player's height may differ from the start point's.
        EXPECT_NEAR(at.x, startPoint.x, 1e-3);
        EXPECT_NEAR(at.z, startPoint.z, 1e-3);
        EXPECT_NEAR(object("player").transform().eulerAngles().y,
                    object("startPoint" + std::to_string(level)).transform().eulerAngles().y, 1e-3);
        EXPECT_FALSE(object("levelContainer").activeSelf()) << "the level shows when play starts";
        const auto& briefing = only<TypeWritterModified>();
        EXPECT_FALSE(briefing.MyText_01.empty());
        EXPECT_FALSE(briefing.MyText_03.empty());
        EXPECT_EQ(briefing.levelsInfo.at(static_cast<std::size_t>(level) - 1).objectiveTasks.at(2).taskText,
                  briefing.MyText_03);
        EXPECT_GT(BW_Timer::maxTime, 0);
        // Applies to levels 3, 4, 5, 6 and 8. The levels with two tasks are not held to having an
        // object in their slot.
        if (tasks[level - 1] == 1) {
            EXPECT_FALSE(counter.Tasks.at(static_cast<std::size_t>(level) - 1).empty())
                << "a level with one task reveals its task object";
        }
        // Time enough for the longest briefing to finish typing, after which the button that
        // confirms it must be there.
        runFor(4);
        EXPECT_TRUE(briefing.TypingCompleted);
        EXPECT_TRUE(object("briefingOkButton").activeInHierarchy());
    }
}

// Every row of the notification table: the text, whether a fresh minute starts, and the countdown's panel.
TEST_F(GameplaySceneTest, EachNotificationRow) {
    // Unchanged is a result of its own: the row leaves the panel as it finds it, which takes two
    // passes to tell from Shown or Hidden.
    enum class Panel { Shown, Hidden, Unchanged };
    const struct {
        int level;
        int enemiesLeft;
        int taskLeft;
        // Null means that no row applies, so the label must keep the text it had before the call.
        const char* text;
        bool countdown;
        Panel panel;
    } cases[] = {
        {3, 0, 1, "New Gun is visible in radar Pick It before Time out!", true, Panel::Shown},
        {4, 0, 1, "Hi, pick Docx before time out", true, Panel::Shown},
        {5, 0, 1, "Commando prisoner is visible in radar, Find him before Time Out", true, Panel::Shown},
        {6, 2, 1, "Upgraded Gun is visible in radar Pick It before Time out", true, Panel::Shown},
        {7, 0, 2, "Hi Find Rocket Launcher Showing in radar", false, Panel::Hidden},
        {7, 0, 1, "Hi Find Army Truck & Shoot It Before Time Out", true, Panel::Shown},
        {7, 1, 1, nullptr, false, Panel::Unchanged},
        {8, 0, 1, " Hi, Required Gun is just unlocked  Find it in Radar", true, Panel::Shown},
        {9, 0, 2, "Hi, Remote Control bomb is visible. Find it before timer stops !", false,
         Panel::Unchanged},
        {9, 0, 1, "Find Army Tank Plant. Press Fire Button To Plant Bomb Before Time Out !", true,
         Panel::Shown},
        {10, 0, 2, "Commando, Secret Docx is Visible in map !", false, Panel::Unchanged},
        {10, 0, 1, "Follow the Radar and escape on helicopter Before Time Out !", true, Panel::Shown},
        {10, 0, 0, nullptr, false, Panel::Unchanged},
        {1, 0, 0, nullptr, false, Panel::Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.enemiesLeft) +
                     " enemies and " + std::to_string(c.taskLeft) + " tasks left");
        load(c.level);
        auto& counter = only<EnemyCounter>();
        // The figures are written directly instead of being reached through kills and tasks, so
        // that the call below is the only thing that can show a notification.
        counter.EnemiesLeft = c.enemiesLeft;
        counter.TaskLeft = c.taskLeft;
        // Once with the countdown's panel hidden and once shown, so that a row that should leave it alone
        // is caught whichever way it wrongly turns it.
        for (const bool panelBefore : {false, true}) {
            object("notificationPanel").setActive(false);
            object("notificationText").getComponent<platform::Text>()->text = "before";
            object("timerPanel").setActive(panelBefore);
            // A stopped clock at 5 seconds makes a restart plain: a row with a countdown must both
            // start it and set it to 60, and any other row must leave it stopped.
            only<Timer>().stop = true;
            only<Timer>().timeLeft = 5;
            only<GamePlayNotificationController>().ShowGamePlayNotification();
            // The panel opens even where no row applies, as with level 1 or with level 7 while an
            // enemy is left.
            EXPECT_TRUE(object("notificationPanel").activeInHierarchy());
            EXPECT_EQ(text("notificationText"), c.text != nullptr ? c.text : "before");
            EXPECT_EQ(!only<Timer>().stop, c.countdown);
            if (c.countdown) {
                EXPECT_NEAR(only<Timer>().timeLeft, 60, 0.1) << "a fresh minute";
            }
            // For level 9 with two tasks left the panel is expected hidden in the first pass and
            // shown in the second; for level 7 with two tasks left it is hidden in both.
            const bool panelAfter = c.panel == Panel::Shown || (c.panel == Panel::Unchanged && panelBefore);
            EXPECT_EQ(object("timerPanel").activeSelf(), panelAfter) << "panel shown before: " << panelBefore;
        }
    }
}

// A replay from the pause screen loads the level with time still stopped; the controller sets it going before
// the sound manager decides whether music plays.
TEST_F(GameplaySceneTest, ALevelLoadedWithTimeStoppedStartsWithTimeRunningAndMusicPlaying) {
    platform::Time::setTimeScale(0);
    load(2);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    const platform::AudioSource* music = only<SettingController>().BGMusic.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GameplaySceneTest, AnUnconfiguredLevelStartsAsAuthored) {
    // The scene's arrays serve levels 1 to 10, so these are the nearest numbers on both sides and
    // a negative one.
    for (const int level : {0, 11, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        load(level);
        // Each of these is looked up while the level starts and must report exactly once, so a
        // lookup repeated every frame would fail the count.
        for (const char* array :
             {"playerPositionModified.PlayerPositions", "playerPositionModified.LevelScontent",
              "playerPositionModified.levelEnemies", "playerPositionModified.levelTasks",
              "BRINDLEWICK.levelTimes", "TypeWritterModified.levelsInfo",
              "TypeWritterModified.LevelObjectiveTxts_01"}) {
            EXPECT_EQ(logged(std::string(array) + " has no entry for level " + std::to_string(level)), 1u)
                << array;
        }
        EXPECT_TRUE(object("briefingPanel").activeInHierarchy());
        // Without texts of its own the briefing must still reach its button, or the level could
        // not be started.
        runFor(2);
        EXPECT_TRUE(object("briefingOkButton").activeInHierarchy());
    }
}

}  // namespace
}  // namespace level::testing
