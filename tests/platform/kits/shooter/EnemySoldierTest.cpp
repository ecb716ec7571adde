/*
 * Puts soldiers into a small yard with the player, steps the engine in fixed frames and judges
 * them by what they expose: state, position, the alerted flag and the counters of shots fired and
 * hit. The tests load the yard first, then spawn the soldier and tune his fields before the frames
 * in which they matter, so the order of those calls counts. Noises and orders to hunt go through
 * NPCRegistry, which reaches the soldiers without a reference from the test. Tests that go through
 * several cases or runs unload the scene and destroy the soldiers themselves, so that nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "platform/kits/shooter/EnemyAttack.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/prefs/Prefs.h"

namespace platform {
namespace {

class EnemySoldierTest : public testing::CombatFixture {
  protected:
    // Runs frames of 1/60 s; the largest |z| the soldier reached, failing if he ever stood inside the wall
    // across x = 0 (|z| < halfLength).
    float run(EnemySoldier& soldier, double seconds, float wallHalfLength = 0) {
        float widest = 0;
        // Rounding instead of truncating keeps the frame count right when the product falls just
        // short of a whole number: 0.35 s must give 21 frames, not 20.
        for (long i = std::lround(seconds * 60); i > 0; --i) {
            engine().runFrame(1.0 / 60);
            const Vector3 at = soldier.transform().position();
            widest = std::max(widest, std::abs(at.z));
            // A half length of 0 turns the check off. The 0.5 is half the wall's thickness of 1,
            // and it is the soldier's centre that is tested, not the width of his body. EXPECT
            // lets the run go on, so every frame spent inside is reported.
            EXPECT_FALSE(wallHalfLength > 0 && std::abs(at.x) < 0.5f && std::abs(at.z) < wallHalfLength)
                << "inside the wall at (" << at.x << ", " << at.z << ")";
        }
        return widest;
    }
};

// A crate wall one unit high across the yard, from z = -6 to 6: low enough to see over, too high to step on.
constexpr const char* kLowWall = R"(, {"id": "wall", "transform": {"position": [0, 0.5, 0]},
    "components": [{"type": "BoxCollider", "size": [1, 1, 12]}]})";
// The same wall three units high: nothing is seen through it.
constexpr const char* kHighWall = R"(, {"id": "wall", "transform": {"position": [0, 1.5, 0]},
    "components": [{"type": "BoxCollider", "size": [1, 3, 12]}]})";

TEST_F(EnemySoldierTest, ASoldierWhoSeesThePlayerWalksRoundTheWallToCoverRangeAndShoots) {
    loadYard({8, 1, 0}, kLowWall);
    EnemySoldier& soldier = spawnSoldier({-8, 0, 0}, 90);
    // The 6 is half the wall's length of 12. Getting from x = -8 to the player's side without a
    // frame inside that strip means passing an end of the wall, which is why the largest |z| must
    // exceed 6.
    const float widest = run(soldier, 12, 6);

    EXPECT_TRUE(soldier.alerted);
    EXPECT_GT(widest, 6) << "he went round the end of the wall";
    const Vector3 at = soldier.transform().position();
    EXPECT_LE(std::hypot(at.x - 8, at.z), soldier.coverRange + 0.5f) << "he came to cover range";
    EXPECT_GT(std::hypot(at.x - 8, at.z), 1.0f) << "and stopped there, not on top of the player";
    EXPECT_EQ(soldier.state, EnemySoldier::State::Attacking);
    // Without a first hit the comparison below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(soldier.shotsHit, 0);
    EXPECT_EQ(soldier.shotsHit, soldier.shotsFired) << "accuracy 1 hits every time";
    const float damage = soldier.gameObject().getComponent<EnemyAttack>()->damage;
    // The damage is read from the attack component, so the check does not depend on one fixed
    // figure. The floor of 0 matters once the hits add up to more than 100: at a damage of 6, 17
    // hits would make -2, and 0 is expected.
    EXPECT_FLOAT_EQ(player().hitPoints,
                    std::max(100.0f - damage * static_cast<float>(soldier.shotsHit), 0.0f));
}

TEST_F(EnemySoldierTest, ASoldierWhoCannotSeeThePlayerStaysWhereHeIs) {
    struct Case {
        const char* name;
        const char* objects;
        Vector3 soldierAt;
        float yaw;
    };
    // Each case leaves one obstacle to seeing the player. Yaw 90 faces +x, towards him, so only
    // the wall is in the way; yaw 270 faces -x in an open yard; and yaw 45 looks straight at him
    // from (-9, -9) to (8, 8), about 24 units, beyond the sight range of 20.
    for (const Case& c :
         {Case{"behind a wall", kHighWall, {-3, 0, 0}, 90}, Case{"looking away", "", {-3, 0, 0}, 270},
          Case{"out of sight range", "", {-9, 0, -9}, 45}}) {
        SCOPED_TRACE(c.name);
        loadYard({8, 1, 8}, c.objects);
        // For the first two cases the player is brought to 6 units from the soldier, well within
        // 20, so that distance cannot be what hides him.
        if (std::string(c.name) != "out of sight range") {
            object("player").transform().setPosition({3, 1, 0});
        }
        EnemySoldier& soldier = spawnSoldier(c.soldierAt, c.yaw);
        soldier.sightRange = 20;
        run(soldier, 4);
        EXPECT_FALSE(soldier.alerted);
        EXPECT_EQ(soldier.state, EnemySoldier::State::Idle);
        EXPECT_EQ(soldier.shotsFired, 0);
        EXPECT_EQ(player().hitPoints, 100);
        const Vector3 at = soldier.transform().position();
        EXPECT_LT(std::hypot(at.x - c.soldierAt.x, at.z - c.soldierAt.z), 0.05f) << "he did not move";
        // The soldier is not removed along with the scene and is destroyed by himself; left alive
        // he would act in the next case as well.
        world().unloadScene(1);
        world().destroyImmediate(soldier.gameObject());
    }
}

TEST_F(EnemySoldierTest, ANoiseAlertsTheSoldiersInItsRadiusWhoThenHuntThePlayerDown) {
    loadYard({3, 1, 0}, kHighWall);
    EnemySoldier& near = spawnSoldier({-3, 0, 0}, 270);
    EnemySoldier& far = spawnSoldier({-9, 0, -9}, 180);
    run(near, 1);
    // Had he noticed the player on his own, the alert below would prove nothing.
    ASSERT_FALSE(near.alerted);

    // The noise is made where the player stands. The near soldier is about 6 units from it, the
    // far one about 15 (12 along x, 9 along z), so a radius of 8 separates them. No frame runs
    // before the checks: the alert must take effect within the call.
    NPCRegistry::alert({3, 1, 0}, 8);
    EXPECT_TRUE(near.alerted);
    EXPECT_FALSE(far.alerted) << "beyond the noise's radius";
    run(near, 10, 6);
    EXPECT_GT(near.shotsHit, 0) << "he found the player round the wall";
    EXPECT_LT(player().hitPoints, 100);
    EXPECT_FALSE(far.alerted);
    EXPECT_EQ(far.shotsFired, 0);

    clearLog();
    // A position that is no number must leave exactly one line in the log, which is cleared just
    // before so that earlier lines do not count.
    NPCRegistry::alert({std::nanf(""), 0, 0}, 8);
    EXPECT_EQ(logLines().size(), 1u) << logText();
}

TEST_F(EnemySoldierTest, EachHitTakesTheDamageOfTheBand) {
    struct Case {
        std::optional<int> band;  // none: never stored
        float damage;
    };
    for (const Case& c : {Case{std::nullopt, 1.5f}, Case{0, 1.5f}, Case{1, 6}, Case{2, 10}}) {
        SCOPED_TRACE(c.band ? std::to_string(*c.band) : "absent");
        // A stored value outlasts the yard, so it is deleted first; otherwise the absent case
        // could see a band left from elsewhere. An absent band and band 0 are expected to do the
        // same damage, 1.5.
        Prefs::deleteKey("Difficulty");
        if (c.band) {
            Prefs::setInt("Difficulty", *c.band);
        }
        loadYard({4, 1, 0});
        EnemySoldier& soldier = spawnSoldier({-4, 0, 0}, 90);
        // The player is 8 units away, so with a cover range of 10 the soldier has no need to walk
        // before he shoots.
        soldier.coverRange = 10;
        soldier.burstLength = 1;
        soldier.burstPause = 100;  // one shot
        run(soldier, 1.5);
        // Exactly one hit is required, so that the loss of hit points is the damage of a single
        // shot: band 1 must leave 100 - 6 = 94.
        ASSERT_EQ(soldier.shotsHit, 1);
        EXPECT_FLOAT_EQ(player().hitPoints, 100 - c.damage);
        world().unloadScene(1);
        world().destroyImmediate(soldier.gameObject());
    }
}

TEST_F(EnemySoldierTest, HeFiresBurstsAfterHisReactionTimeAndMissesMoreFarAway) {
    loadYard({6, 1, 0});
    EnemySoldier& soldier = spawnSoldier({-6, 0, 0}, 90);
    soldier.coverRange = 20;
    soldier.reactionTime = 0.5f;
    soldier.burstLength = 3;
    soldier.shotInterval = 0.1f;
    soldier.burstPause = 1;
    // The runs add up: 0.45 s ends just before the reaction time of 0.5, 0.8 s is after shots at
    // about 0.5, 0.6 and 0.7, 1.3 s lies within the pause of one second, and by 2.1 s the second
    // burst is over while the third is not yet due.
    run(soldier, 0.45);
    EXPECT_EQ(soldier.shotsFired, 0) << "still reacting";
    run(soldier, 0.35);  // 0.8 s: reaction over, a burst of three
    EXPECT_EQ(soldier.shotsFired, 3);
    run(soldier, 0.5);
    EXPECT_EQ(soldier.shotsFired, 3) << "the pause between bursts";
    run(soldier, 0.8);
    EXPECT_EQ(soldier.shotsFired, 6);

    // At sight range he hits with accuracyFar, at point blank with accuracyNear.
    soldier.accuracyNear = 1;
    soldier.accuracyFar = 0;
    soldier.sightRange = 12.1f;  // the muzzle is about 12 units from the player
    // The counters keep running from the bursts above, so only the differences belong to this
    // part.
    const int hitsBefore = soldier.shotsHit;
    const int firedBefore = soldier.shotsFired;
    run(soldier, 10);
    const int fired = soldier.shotsFired - firedBefore;
    const int hit = soldier.shotsHit - hitsBefore;
    // Hits depend on chance, so enough shots are demanded before the share is judged. The division
    // is in whole numbers: of 24 shots fewer than 6 may hit.
    ASSERT_GT(fired, 15);
    EXPECT_LT(hit, fired / 4) << hit << " of " << fired << " hit from the edge of his sight";
}

TEST_F(EnemySoldierTest, APatrollingSoldierWalksHisWayPointsInTurn) {
    loadYard({9, 1, 9}, R"(, {"id": "pointA", "transform": {"position": [-6, 0, -6]}},
        {"id": "pointB", "transform": {"position": [-6, 0, 6]}})");
    EnemySoldier& soldier = spawnSoldier({-6, 0, 0}, 180);
    soldier.wayPoints = {Ref<GameObject>(object("pointA")), Ref<GameObject>(object("pointB"))};
    soldier.wayPointWait = 0.5f;
    // Even from pointB, the nearer way point, the player is about 15 units away.
    soldier.sightRange = 5;  // the player is never that near
    bool reachedA = false;
    bool reachedBAfterA = false;
    for (int i = 0; i < 60 * 12; ++i) {
        engine().runFrame(1.0 / 60);
        const Vector3 at = soldier.transform().position();
        reachedA = reachedA || distance(at, {-6, at.y, -6}) < 1;
        // B counts only once A has been reached, which fixes the order of the walk. Using the
        // soldier's own height in the target leaves just the horizontal distance to compare.
        reachedBAfterA = reachedBAfterA || (reachedA && distance(at, {-6, at.y, 6}) < 1);
    }
    EXPECT_TRUE(reachedA);
    EXPECT_TRUE(reachedBAfterA);
    EXPECT_FALSE(soldier.alerted);
}

TEST_F(EnemySoldierTest, WithoutAMeshUnderHimASoldierSaysSoOnceHoldsHisGroundAndStillShoots) {
    struct Case {
        const char* name;
        bool withMesh;
        Vector3 at;
    };
    // Off the mesh: on a platform of its own layer (9, left out of the mesh), far from the ground's edge.
    const char* platform = R"(, {"id": "roof", "layer": 9, "transform": {"position": [16, 1, 0]},
        "components": [{"type": "BoxCollider", "size": [4, 2, 4]}]})";
    for (const Case& c :
         {Case{"no mesh in the scene", false, {-4, 0, 0}}, Case{"off the mesh", true, {16, 2, 0}}}) {
        SCOPED_TRACE(c.name);
        loadYard({8, 1, 0}, platform, c.withMesh);
        // Cleared after loading but before the spawn, so that lines from the scene do not count
        // and one written as the soldier appears does.
        clearLog();
        EnemySoldier& soldier = spawnSoldier(c.at, c.at.x > 0 ? 270 : 90);
        soldier.coverRange = 1;  // beyond it a walking soldier would come closer first
        run(soldier, 3);
        // One line after 180 frames: the message must not come again with each frame or each
        // attempt to move.
        EXPECT_EQ(logLines().size(), 1u) << logText();
        EXPECT_TRUE(soldier.holdsGround());
        const Vector3 at = soldier.transform().position();
        EXPECT_LT(std::hypot(at.x - c.at.x, at.z - c.at.z), 0.05f) << "he did not move";
        EXPECT_GT(soldier.shotsHit, 0);
        world().unloadScene(1);
        world().destroyImmediate(soldier.gameObject());
    }
}

TEST_F(EnemySoldierTest, ASoldierToldToHuntThePlayerGoesAfterHimUnseen) {
    loadYard({3, 1, 0}, kHighWall);
    EnemySoldier& soldier = spawnSoldier({-3, 0, 0}, 270);
    run(soldier, 0.5);
    ASSERT_FALSE(soldier.alerted);
    NPCRegistry::huntPlayerAll();
    EXPECT_TRUE(soldier.huntsPlayer());
    EXPECT_TRUE(NPCRegistry::huntsPlayer(soldier.gameObject()));
    // The player moves after the order is given, so going to the spot where he stood at that
    // moment is not what is asked for.
    object("player").transform().setPosition({8, 1, 8});
    run(soldier, 10, 6);
    EXPECT_GT(soldier.shotsHit, 0);
}

TEST_F(EnemySoldierTest, TheSameSeedAndInputGiveTheSameSkirmishTwice) {
    auto skirmish = [&] {
        // The generator is set back before anything is loaded or spawned, so both runs draw the
        // same numbers from their first frame on.
        engine().random().reseed(7);
        loadYard({6, 1, 4}, kLowWall);
        std::vector<EnemySoldier*> squad{&spawnSoldier({-8, 0, -5}, 90), &spawnSoldier({-7, 0, 5}, 90),
                                         &spawnSoldier({-9, 0, 0}, 0)};
        std::string state;
        for (EnemySoldier* soldier : squad) {
            // With accuracies between 0 and 1 the hits depend on the random draws; at 1 each shot
            // would hit and a change in the order of draws could go unseen.
            soldier->accuracyNear = 0.6f;
            soldier->accuracyFar = 0.1f;
        }
        NPCRegistry::alert({6, 1, 4}, 30);
        runFor(6);
        int fired = 0;
        for (EnemySoldier* soldier : squad) {
            const Vector3 at = soldier->transform().position();
            // std::to_string writes six decimals, so positions must agree to that precision, and
            // the counters exactly.
            state += std::to_string(at.x) + " " + std::to_string(at.z) + " " +
                     std::to_string(soldier->shotsFired) + "/" + std::to_string(soldier->shotsHit) + "; ";
            fired += soldier->shotsFired;
        }
        state += std::to_string(player().hitPoints);
        EXPECT_GT(fired, 0) << state;
        // Both runs share one engine and world, so a soldier or scene left from the first would
        // change the second.
        world().unloadScene(1);
        for (EnemySoldier* soldier : squad) {
            world().destroyImmediate(soldier->gameObject());
        }
        return state;
    };
    const std::string first = skirmish();
    EXPECT_EQ(skirmish(), first);
}

}  // namespace
}  // namespace platform
