/*
 * Loads the shipped gameplay scene once per test for each of the ten levels and compares what was
 * built with that level's row in a table. The fixture stores the level number, loads the scene and
 * confirms the briefing; the tests then look at the live world. One test checks enemy and task
 * counts and kills the soldiers, one checks that the start point, soldiers, way-points and mission
 * objects are joined by the navigation mesh, and one checks the briefing text and the reference
 * time. The preferences, pause flag, objective counters, log and asset cache are process-wide, so
 * the fixture sets them up afresh for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/ObjectiveTasks.h"
#include "level/TypeWritterModified.h"
#include "missions/HaliHealth.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/prefs/Prefs.h"
#include "progress/BRINDLEWICK.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace level::testing {
namespace {

using namespace platform;

// What each built level must hold: its table's enemies and tasks, where it starts, the root its content is
// placed under, a word its first objective line names the place by, and the mission objects (by name) that
// the player must reach on foot. A new level joins with its row.
struct LevelRow {
    int level;
    // Soldiers and attack helicopters together, since the test adds both before comparing.
    int enemies;
    int tasks;
    // This and content are object ids, looked up with findById; missionObjects holds object names,
    // looked up with findByName.
    const char* startPoint;
    const char* content;
    // Matched as a case-sensitive substring of the objective line, so a change to the briefing's
    // wording can break it.
    const char* place;
    std::vector<const char*> missionObjects;
};

// Level numbers must be distinct and start at 1: they name the test instances, and level - 1
// indexes the briefing lines and the reference times.
const LevelRow kLevels[] = {
    {1, 2, 0, "startPoint1", "levelContent1", "checkpoint", {}},
    {2, 3, 0, "startPoint2", "levelContent2", "village", {}},
    {3, 4, 1, "startPoint3", "levelContent3", "patrol", {"PatrolRoadWeapon"}},
    {4, 5, 1, "startPoint4", "levelContent4", "office", {"OfficeDocuments"}},
    {5, 6, 1, "startPoint5", "levelContent5", "kidnappers", {"CampHostage"}},
    {6, 8, 1, "startPoint6", "levelContent6", "outpost", {"OutpostUpgradedGun"}},
    {7, 8, 2, "startPoint7", "levelContent7", "convoy", {"ConvoyRocketLauncher", "ConvoyArmyTruck"}},
    {8, 8, 1, "startPoint8", "levelContent8", "base", {"BaseRequiredGun"}},
    {9, 10, 2, "startPoint9", "levelContent9", "garrison", {"GarrisonRemoteBomb", "GarrisonArmyTank"}},
    {10,
     8,
     2,
     "startPoint10",
     "levelContent10",
     "airfield",
     {"AirfieldDocuments", "AirfieldEscapeHelicopter"}},
};

// GoogleTest finds this by argument-dependent lookup and prints "level 3" for a failing row
// instead of the bytes of the struct.
void PrintTo(const LevelRow& row, std::ostream* out) {
    *out << "level " << row.level;
}

std::string logText() {
    std::string text;
    for (const std::string& line : Log::capture().lines()) {
        text += line + "\n";
    }
    return text;
}

std::string where(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The gameplay scene loaded for the row's level, its briefing confirmed and one frame run, so that the
// level's content and its navigation mesh are made.
class LevelContent : public ::testing::TestWithParam<LevelRow> {
  protected:
    // The members are built before this body runs, so the Prefs writes below come after the test's
    // own preference store has been set up.
    LevelContent() : engine_(STRIKEFORCE_ASSET_DIR, 1) {
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        ObjectiveTasks::ResetAllvariabel();
        Log::setEnabled(true);
        Log::setCapturing(true);
        // The level number has to be stored before the scene loads, as it is the only thing here
        // that tells the game which level's content to show.
        Prefs::setInt("LevelNumber", GetParam().level);
        Prefs::setInt("Weapon_1", 1);
        Prefs::setInt("SlectedWeaponIndex", 1);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
        // Cleared just before the load, so that the complaints counted later come from building
        // this level and not from an earlier test.
        Log::capture().clear();
        EXPECT_TRUE(engine_.scenes().loadNow("gameplay"));
        engine_.runFrame(1.0 / 60);
        GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
        engine_.runFrame(1.0 / 60);
    }
    ~LevelContent() override { DataAsset::unloadAll(); }

    GameObject& object(std::string_view id) {
        GameObject* found = engine_.world().findById(id);
        EXPECT_NE(found, nullptr) << id;
        return found != nullptr ? *found : engine_.world().create("missing");
    }
    // The enemies the level's content holds: its soldiers and its attack helicopters.
    std::vector<CharacterDamage*> soldiers() {
        std::vector<CharacterDamage*> found;
        // Filtering by the content root keeps out characters that stand elsewhere in the scene,
        // which the level's table does not count.
        const Transform& root = object(GetParam().content).transform();
        for (CharacterDamage* soldier : engine_.world().findObjectsOfType<CharacterDamage>()) {
            if (soldier->transform().isChildOf(root)) {
                found.push_back(soldier);
            }
        }
        return found;
    }
    int helicopters() {
        int count = 0;
        const Transform& root = object(GetParam().content).transform();
        for (const HaliHealth* heli : engine_.world().findObjectsOfType<HaliHealth>()) {
            // The conditional covers the whole && expression: a helicopter adds 1 only if it is
            // tagged "Heli" and lies under the content root, otherwise 0.
            count += heli->gameObject().compareTag("Heli") && heli->transform().isChildOf(root) ? 1 : 0;
        }
        return count;
    }

    Engine engine_;

  private:
    // Must stay declared before prefs_, whose file lies in this directory: members are built in
    // this order and destroyed in reverse, so the store goes before its directory.
    platform::testing::TemporaryDirectory directory_{"levels"};
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
};

TEST_P(LevelContent, HoldsItsTablesEnemiesAndTasksAndOnlyItsOwnContent) {
    const LevelRow& row = GetParam();
    // The content, its copies of templates and its mesh are made without a complaint.
    for (const char* complaint : {"navigation mesh not built", "not on the navigation mesh", "names no field",
                                  "refused", "template instance", "templates:"}) {
        EXPECT_EQ(Log::capture().count(complaint), 0u) << complaint << "\n" << logText();
    }
    EnemyCounter* counter = EnemyCounter::_instance.get();
    ASSERT_NE(counter, nullptr);
    // Totals and remaining counts must agree here, because nothing has been killed yet; the loop
    // below changes EnemiesLeft.
    EXPECT_EQ(counter->TotalEnemies, row.enemies);
    EXPECT_EQ(counter->EnemiesLeft, row.enemies);
    EXPECT_EQ(counter->TaskTotal, row.tasks);
    EXPECT_EQ(counter->TaskLeft, row.tasks);
    const int enemies = static_cast<int>(soldiers().size()) + helicopters();
    EXPECT_EQ(enemies, row.enemies) << "enemies placed in level " << row.level;
    EXPECT_TRUE(object(row.content).activeInHierarchy());
    // All ten contents exist in the one scene, so the other nine must be inactive or their enemies
    // would join this level.
    for (const LevelRow& other : kLevels) {
        if (other.level != row.level) {
            EXPECT_FALSE(object(other.content).activeInHierarchy()) << "level " << other.level;
        }
    }
    // Every soldier counts once when he dies; the last one of a level without tasks completes it.
    int killed = 0;
    // The list is taken once, before the first kill, so deaths do not change what the loop walks
    // over. In level 3, with 4 enemies, EnemiesLeft must read 3, 2, 1 and 0 in turn.
    for (CharacterDamage* soldier : soldiers()) {
        soldier->ApplyDamage(1000, {0, 0, 1}, {0, 0, 0}, {}, true, false);
        ++killed;
        EXPECT_EQ(counter->EnemiesLeft, row.enemies - killed);
    }
    // Helicopters are not killed here, so a level that has one ends with killed below row.enemies
    // and is not expected to complete. Levels 1 and 2 are the rows without tasks.
    if (row.tasks == 0 && killed == row.enemies) {
        EXPECT_TRUE(GamePlayUIControllerModified::share.get()->LevelUpp);
    }
}

TEST_P(LevelContent, StartsAtItsStartPointAndEverySoldierIsOnTheMeshAndReachable) {
    const LevelRow& row = GetParam();
    const Vector3 start = object(row.startPoint).transform().position();
    const Vector3 player = object("player").transform().position();
    // Only x and z are compared, so a difference in height between the player and the start point
    // does not matter.
    EXPECT_LT(std::hypot(player.x - start.x, player.z - start.z), 0.5f) << where(player);
    const NavMesh* mesh = engine_.navigation().mesh();
    ASSERT_NE(mesh, nullptr) << logText();
    const Vector3 reach{1, 2, 1};
    const std::vector<CharacterDamage*> all = soldiers();
    // With no soldiers the loop below would pass without checking anything.
    ASSERT_FALSE(all.empty());
    for (CharacterDamage* soldier : all) {
        const std::string& name = soldier->gameObject().name();
        const Vector3 at = soldier->transform().position();
        const auto* agent = soldier->gameObject().getComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr) << name;
        EXPECT_TRUE(agent->isOnNavMesh()) << name << " at " << where(at);
        EXPECT_TRUE(mesh->connects(start, at, reach))
            << name << " at " << where(at) << " from " << where(start);
        const auto* ai = soldier->gameObject().getComponent<EnemySoldier>();
        ASSERT_NE(ai, nullptr) << name;
        for (const Ref<GameObject>& point : ai->wayPoints) {
            // Has to stop the test here, since the next line reads the point's position through
            // the reference.
            ASSERT_FALSE(point.empty()) << name << ": a way-point names nothing";
            // Checked from the soldier's own place, as he walks his round from there; the check
            // above already ties that place to the player's start.
            EXPECT_TRUE(mesh->connects(at, point.get()->transform().position(), reach))
                << name << " cannot walk to " << point.get()->name();
        }
    }
    // Levels 1 and 2 list no mission objects and skip this loop. The reach is wider than the one
    // used for soldiers, 2, 3, 2 against 1, 2, 1.
    for (const char* name : row.missionObjects) {
        const GameObject* target = engine_.world().findByName(name);
        ASSERT_NE(target, nullptr) << name;
        EXPECT_TRUE(mesh->connects(start, target->transform().position(), {2, 3, 2})) << name;
    }
}

// The briefing's first line says how many to kill and where; the level's reference time is its own.
TEST_P(LevelContent, ItsObjectiveAndReferenceTimeAreItsOwn) {
    const LevelRow& row = GetParam();
    const auto* briefing = engine_.world().findObjectOfType<TypeWritterModified>(true);
    ASSERT_NE(briefing, nullptr);
    // Guards the index below: level 10 reads element 9, so the list needs at least ten lines.
    ASSERT_GE(briefing->LevelObjectiveTxts_01.size(), static_cast<std::size_t>(row.level));
    const std::string& line = briefing->LevelObjectiveTxts_01[static_cast<std::size_t>(row.level) - 1];
    // The spaces on both sides make the number stand alone, so an expected 2 is not found inside
    // "12".
    EXPECT_NE(line.find(" " + std::to_string(row.enemies) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(row.place), std::string::npos) << line;
    const auto* settings = engine_.world().findObjectOfType<BW_Timer>(true);
    ASSERT_NE(settings, nullptr);
    const BRINDLEWICK* asset = settings->mgameEmpire.get();
    ASSERT_NE(asset, nullptr);
    ASSERT_GE(asset->levelTimes.size(), static_cast<std::size_t>(row.level));
    // maxTime is static and compared with the asset's own entry, so new times in the asset need no
    // change here; level 4 must show levelTimes[3].
    EXPECT_EQ(BW_Timer::maxTime,
              static_cast<float>(asset->levelTimes[static_cast<std::size_t>(row.level) - 1]));
}

// The suffix gives names such as "Level10" in place of an index, so one level can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Levels, LevelContent, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelRow>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace level::testing
