/*
 * Starts a small JSON scene at a chosen level and checks what playerPositionModified makes of it.
 * The 1-based level number picks entry level - 1 from four parallel arrays, which give the
 * player's spot, the content object to switch on, and the enemy and task totals handed to
 * EnemyCounter. Each array is looked up on its own: a missing entry costs one log line and leaves
 * that part of the scene as authored, while the others still apply.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/EnemyCounter.h"
#include "level/LevelFixture.h"
#include "level/playerPositionModified.h"
#include "platform/kits/shooter/PlayerWeapons.h"

namespace level::testing {
namespace {

// Three configured levels; the counter says 99 enemies and 9 tasks as authored.
constexpr const char* kScene = R"({"objects": [
    {"id": "placement", "components": [{"type": "playerPositionModified", "Player": "player",
        "PlayerPositions": ["start1", "start2", "start3"], "LevelScontent": ["content1", "content2", "content3"],
        "LevelNumber": "levelText", "levelEnemies": [2, 3, 10], "levelTasks": [0, 0, 2]}]},
    {"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 99, "TaskTotal": 9}]},
    {"id": "player", "transform": {"position": [5, 5, 5]}, "components": [{"type": "PlayerWeapons"}]},
    {"id": "start1", "transform": {"position": [1, 0, 1]}},
    {"id": "start2", "transform": {"position": [2, 0, 2]}},
    {"id": "start3", "transform": {"position": [30, 1, -4], "rotation": [0, 90, 0]}},
    {"id": "content1", "active": false},
    {"id": "content2", "active": false},
    {"id": "content3", "active": false},
    {"id": "levelText", "components": [{"type": "Text"}]}
]})";

class PlayerPlacementTest : public LevelFixture {
  protected:
    EnemyCounter& counter() { return component<EnemyCounter>("counter"); }
};

// Level 3 reads index 2 of each array: start3 at (30, 1, -4) turned 90 degrees, content3, 10
// enemies and 2 tasks.
TEST_F(PlayerPlacementTest, ALevelPlacesThePlayerShowsItsContentAndSetsTheCounter) {
    start(kScene, 3);
    const auto position = object("player").transform().position();
    // Position and angle pass through float transforms, so they are compared within a tolerance.
    EXPECT_NEAR(position.x, 30, 1e-4);
    EXPECT_NEAR(position.y, 1, 1e-4);
    EXPECT_NEAR(position.z, -4, 1e-4);
    EXPECT_NEAR(object("player").transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(active("content3"));
    EXPECT_FALSE(active("content1"));
    EXPECT_FALSE(active("content2"));
    // The totals and the remaining counts are checked separately, because the level's numbers must
    // replace the authored 99 and 9 in both pairs.
    EXPECT_EQ(counter().TotalEnemies, 10);
    EXPECT_EQ(counter().TaskTotal, 2);
    EXPECT_EQ(counter().EnemiesLeft, 10);
    EXPECT_EQ(counter().TaskLeft, 2);
    EXPECT_EQ(text("levelText"), "3");
    // Comparing addresses shows that the placement holds the very component sitting on the player
    // object.
    EXPECT_EQ(component<playerPositionModified>("placement")._playerweapons.get(),
              &component<platform::PlayerWeapons>("player"));
}

// A level nobody configured leaves the scene as authored, with one line per array that has no entry.
TEST_F(PlayerPlacementTest, AnUnconfiguredLevelLeavesTheSceneAsAuthored) {
    // The three values miss the arrays in different ways: 0 lies just below the first level, 4
    // just past the third, and -1 is negative.
    for (const int level : {0, 4, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The scene of the previous pass has to go before the same ids are loaded again, and the
        // log is emptied so that the counts of 1 below belong to this level alone.
        world().unloadScene(1);
        clearLog();
        start(kScene, level);
        const auto position = object("player").transform().position();
        EXPECT_EQ(position.x, 5);
        for (const char* content : {"content1", "content2", "content3"}) {
            EXPECT_FALSE(active(content));
        }
        EXPECT_EQ(counter().EnemiesLeft, 99);
        EXPECT_EQ(counter().TaskLeft, 9);
        // The label is written even when nothing is configured, so it shows the raw number, "-1"
        // included.
        EXPECT_EQ(text("levelText"), std::to_string(level));
        for (const char* array : {"PlayerPositions", "LevelScontent", "levelEnemies", "levelTasks"}) {
            EXPECT_EQ(logged(std::string("playerPositionModified.") + array + " has no entry for level " +
                             std::to_string(level)),
                      1u)
                << logText();
        }
    }
}

// PlayerPositions holds one entry and the other arrays two, so at level 2 only the placement is
// skipped. The scene also has no level label and no PlayerWeapons component, and the level must
// start without them.
TEST_F(PlayerPlacementTest, AShortArrayIsReportedAndTheOthersStillApply) {
    start(R"({"objects": [
        {"id": "placement", "components": [{"type": "playerPositionModified", "Player": "player",
            "PlayerPositions": ["start1"], "LevelScontent": ["content1", "content2"],
            "levelEnemies": [2, 3], "levelTasks": [0, 0]}]},
        {"id": "counter", "components": [{"type": "EnemyCounter"}]},
        {"id": "player"}, {"id": "start1"}, {"id": "content1", "active": false}, {"id": "content2", "active": false}
    ]})",
          2);
    EXPECT_EQ(logged("playerPositionModified.PlayerPositions has no entry for level 2 (it holds 1)"), 1u);
    EXPECT_TRUE(active("content2"));
    // Index 1 of levelEnemies is 3. It arrives although the position lookup failed.
    EXPECT_EQ(counter().EnemiesLeft, 3);
}

}  // namespace
}  // namespace level::testing
