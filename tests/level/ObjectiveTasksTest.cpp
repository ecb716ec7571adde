/*
 * Runs an ObjectiveTasks record's checktask against hand-set counters and reads the verdict it
 * leaves in taskDone. The kind in task picks the rule, a target or index field on the record
 * supplies one side, and a static counter shared by all records supplies the other. Most kinds
 * pass once a moved counter reaches its target, the two pick-up kinds turn the comparison round,
 * bullets act as an upper limit, and the hostage kind keeps whatever taskDone held. Because the
 * counters are static they outlive a test, so the fixture clears them before each one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "level/ObjectiveTasks.h"

namespace {

class ObjectiveTasksTest : public ::testing::Test {
  protected:
    // Static counters keep their values from one test to the next. ResetAllvariabel leaves
    // EscapeHeli_Player alone, as the last test here shows, so that one has to be cleared by hand.
    ObjectiveTasksTest() {
        ObjectiveTasks::ResetAllvariabel();
        ObjectiveTasks::EscapeHeli_Player = 0;
    }
};

// Each kind against its counter: unmoved, short of the target, at it.
TEST_F(ObjectiveTasksTest, EachKindIsDoneWhenItsCounterHasMovedAndReachedTheTarget) {
    // The setters are functions because the values live in different places: most targets are
    // fields of the record, EscapeOnHeli's is the static EscapeHeliIndex, and the health counter
    // is a float.
    struct Case {
        TasksNames kind;
        std::function<void(ObjectiveTasks&)> setTarget;
        std::function<void(int)> setCounter;
    };
    // Every row uses a target of 3, so the loop below can try the same counter values 0, 2 and 3
    // on each kind.
    const Case cases[] = {
        {TasksNames::Enemykill, [](auto& t) { t.targetEnemykilled = 3; },
         [](int v) { ObjectiveTasks::Enemykilled_Player = v; }},
        {TasksNames::HeadShot, [](auto& t) { t.targetheadShotFire = 3; },
         [](int v) { ObjectiveTasks::headshotCount_Player = v; }},
        {TasksNames::PlayerHealth, [](auto& t) { t.GivenhealthMax = 3; },
         [](int v) { ObjectiveTasks::UsedHealth_Player = static_cast<float>(v); }},
        {TasksNames::GernadeKill, [](auto& t) { t.TargetgernadeKill = 3; },
         [](int v) { ObjectiveTasks::grenadkillCount_Player = v; }},
        {TasksNames::BarrelKill, [](auto& t) { t.TargetBarrelKill = 3; },
         [](int v) { ObjectiveTasks::BarrelKill_Player = v; }},
        {TasksNames::DroneKill, [](auto& t) { t.TargetDroneKill = 3; },
         [](int v) { ObjectiveTasks::DroneKill_Player = v; }},
        {TasksNames::HelliKill, [](auto& t) { t.TargetHelliKill = 3; },
         [](int v) { ObjectiveTasks::HelliKill_Player = v; }},
        {TasksNames::PickGernade, [](auto& t) { t.targetedpickGernade = 3; },
         [](int v) { ObjectiveTasks::PickGernade_Player = v; }},
        {TasksNames::PickHealth, [](auto& t) { t.targetPickHealth = 3; },
         [](int v) { ObjectiveTasks::PickHealth_Player = v; }},
        {TasksNames::DestroyTank, [](auto& t) { t.DestroyTank_targtet = 3; },
         [](int v) { ObjectiveTasks::DestroyTank_player = v; }},
        {TasksNames::EscapeOnHeli, [](auto&) { ObjectiveTasks::EscapeHeliIndex = 3; },
         [](int v) { ObjectiveTasks::EscapeHeli_Player = v; }},
    };
    for (const Case& c : cases) {
        // A fresh record for each kind keeps the previous kind's target out of this check.
        ObjectiveTasks task;
        task.task = c.kind;
        c.setTarget(task);
        // Starting from true proves that checktask writes false itself. From false, the first
        // expectation would pass even if the call did nothing.
        task.taskDone = true;
        c.setCounter(0);
        task.checktask();
        EXPECT_FALSE(task.taskDone) << "kind " << static_cast<int>(c.kind) << " with its counter at 0";
        c.setCounter(2);
        task.checktask();
        EXPECT_FALSE(task.taskDone) << "kind " << static_cast<int>(c.kind) << " short of the target";
        // The target is inclusive: 2 of 3 is still open, and exactly 3 is done.
        c.setCounter(3);
        task.checktask();
        EXPECT_TRUE(task.taskDone) << "kind " << static_cast<int>(c.kind) << " at the target";
        ObjectiveTasks::ResetAllvariabel();
        ObjectiveTasks::EscapeHeli_Player = 0;
    }
}

// The pick-up rules read the objective's own index against the shared counter, the other way round.
TEST_F(ObjectiveTasksTest, PickupIndicesAreComparedWithTheSharedCounters) {
    struct Case {
        TasksNames kind;
        // The index belongs to the record, so it is held as a pointer to member and needs an
        // object to be read. The counter is static, so a plain pointer will do.
        int ObjectiveTasks::*index;
        int* counter;
    };
    const Case cases[] = {
        {TasksNames::Pickweapon, &ObjectiveTasks::Pickweaponindex, &ObjectiveTasks::Pickweapon},
        {TasksNames::PickSecretdocs, &ObjectiveTasks::PickSecretDoxindex, &ObjectiveTasks::PickSecretDox},
    };
    for (const Case& c : cases) {
        ObjectiveTasks task;
        task.task = c.kind;
        // With the index at 2, a counter of 2 gives done and a counter of 3 takes it back, since 2
        // no longer reaches 3. At 0 against 0 the index does reach the counter, yet the result
        // must still be false.
        task.*c.index = 2;
        *c.counter = 2;
        task.checktask();
        EXPECT_TRUE(task.taskDone) << "kind " << static_cast<int>(c.kind);
        *c.counter = 3;
        task.checktask();
        EXPECT_FALSE(task.taskDone) << "kind " << static_cast<int>(c.kind)
                                    << ": the index must reach the counter";
        task.*c.index = 0;
        *c.counter = 0;
        task.checktask();
        EXPECT_FALSE(task.taskDone) << "kind " << static_cast<int>(c.kind) << ": an index of 0 is never done";
    }
}

// With 10 bullets given, using 1 to 10 counts as done. Using none leaves the task open, and the
// 11th bullet breaks the limit.
TEST_F(ObjectiveTasksTest, UsedBulletsIsALimitNotATarget) {
    ObjectiveTasks task;
    task.task = TasksNames::UsedBullet;
    task.GivenBulletsMax = 10;
    const struct {
        int used;
        bool done;
    } cases[] = {{0, false}, {1, true}, {10, true}, {11, false}};
    // One record is checked four times in rising order, so the step from 10 to 11 also shows that
    // a result already true is withdrawn.
    for (const auto& c : cases) {
        ObjectiveTasks::UsedBullets_Player = c.used;
        task.checktask();
        EXPECT_EQ(task.taskDone, c.done) << c.used << " bullets used of 10";
    }
}

// checktask must leave taskDone alone for this kind. Both starting values are tried with the
// counter at 5, because one alone could not tell "kept" from "always set to that value".
TEST_F(ObjectiveTasksTest, AHostageObjectiveKeepsItsResult) {
    ObjectiveTasks task;
    task.task = TasksNames::HostageRescue;
    ObjectiveTasks::Hostagerescue = 5;
    task.taskDone = true;
    task.checktask();
    EXPECT_TRUE(task.taskDone);
    task.taskDone = false;
    task.checktask();
    EXPECT_FALSE(task.taskDone);
}

// Nonzero values go in first so that the zeros afterwards can only come from the reset.
// EscapeHeliIndex is cleared with the counters, while EscapeHeli_Player must still hold its 7.
TEST_F(ObjectiveTasksTest, ResettingZeroesEveryCounterButTheEscape) {
    ObjectiveTasks::Enemykilled_Player = 4;
    ObjectiveTasks::UsedHealth_Player = 50;
    ObjectiveTasks::UsedBullets_Player = 9;
    ObjectiveTasks::DestroyTank_player = 1;
    ObjectiveTasks::EscapeHeliIndex = 2;
    ObjectiveTasks::EscapeHeli_Player = 7;
    ObjectiveTasks::ResetAllvariabel();
    EXPECT_EQ(ObjectiveTasks::Enemykilled_Player, 0);
    EXPECT_EQ(ObjectiveTasks::UsedHealth_Player, 0);
    EXPECT_EQ(ObjectiveTasks::UsedBullets_Player, 0);
    EXPECT_EQ(ObjectiveTasks::DestroyTank_player, 0);
    EXPECT_EQ(ObjectiveTasks::EscapeHeliIndex, 0);
    EXPECT_EQ(ObjectiveTasks::EscapeHeli_Player, 7);
}

}  // namespace
