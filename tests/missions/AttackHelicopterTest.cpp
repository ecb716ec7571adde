/*
 * Flies a helicopter between an attack and a cover point, then damages another directly, to pin
 * down movement, aim, firing, target changes and death. Scenes are JSON text: helicopter() writes
 * the common objects, each test adds its own fields and objects, and play() loads the result.
 * Tests advance time and read the position, the rounds spent, the current Player reference and the
 * log. The tag picks the flight behaviour: "Heli" gives the snapping variant and "Untagged" the
 * smooth one. The health tests follow one ApplyDamage call through to the enemy counter, the wreck
 * and the next soldier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/EnemyCounter.h"
#include "missions/HaliHealth.h"
#include "missions/MissionsFixture.h"
#include "missions/PoliceHelicopterController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/kits/flight/WeaponLauncher.h"

namespace missions::testing {
namespace {

using namespace platform;

// A helicopter at the origin facing +z, its launcher firing inert darts, between an attack and a cover
// point; the fields after "SelectedWeapon" are the test's.
std::string helicopter(const std::string& tag, const std::string& fields, Vector3 attack, Vector3 cover) {
    // std::to_string writes six decimals, so 4.5f becomes 4.500000; coordinates finer than that
    // would be rounded.
    auto at = [](Vector3 p) {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    // The extra fields are pasted straight after a value, so they must be empty or begin with a
    // comma. The result is a bare list of objects without enclosing brackets, which lets a caller
    // append more with ", {...}".
    return R"({"id": "heli", "tag": ")" + tag + R"(", "components": [
            {"type": "PoliceHelicopterController", "CoverPostion": "cover", "AttackPostion": "attack",
             "WeaponControl": "heli", "SelectedWeapon": 0)" +
           fields + R"(},
            {"type": "WeaponController", "launchers": ["launcher"]}]},
        {"id": "launcher", "parent": "heli", "components": [{"type": "WeaponLauncher", "projectile": "dart",
            "ammo": 1000, "ammoMax": 1000, "fireInterval": 0}]},
        {"id": "attack", "transform": {"position": )" +
           at(attack) + R"(}},
        {"id": "cover", "transform": {"position": )" +
           at(cover) + "}}";
}

class AttackHelicopterTest : public MissionsFixture {
  protected:
    // The template must be written before a launcher spawns it. It has no components, so a fired
    // dart does nothing to the scene being measured.
    AttackHelicopterTest() { writeTemplate("dart", R"({"objects": [{"id": "dart", "name": "Dart"}]})"); }

    PoliceHelicopterController& heli() { return component<PoliceHelicopterController>("heli"); }
    Vector3 position() { return object("heli").transform().position(); }
    // Counts spent rounds from the 1000 the scene loads; 993 remaining means 7 shots. The starting
    // number here must match the one in helicopter().
    int shots() { return 1000 - component<WeaponLauncher>("launcher").ammo; }
};

TEST_F(AttackHelicopterTest, AWayPointNearerThanTheLeastDistanceIsNotApproachedButFaced) {
    for (const char* tag : {"Heli", "Untagged"}) {
        SCOPED_TRACE(tag);
        play(helicopter(tag, R"(, "Player": "attack", "RotationSpeed": 100)", {30, 0, 0}, {0, 0, -90}));
        runFor(1);
        EXPECT_EQ(position(), Vector3::zero());
        const Vector3 facing = object("heli").transform().forward();
        EXPECT_NEAR(facing.x, 1, 1e-3f) << "turned to the attack point";
        // The next pass loads the same ids into the same world, so this pass's objects are removed
        // at once. The launcher is a child of the helicopter and goes with it.
        for (const char* id : {"heli", "attack", "cover"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(AttackHelicopterTest, AWayPointFarBelowIsFlownOverAndHoveredAbove) {
    // The point is only 20 units away on the level but about 102 in a straight line. The 30 units
    // of the previous test were too near to approach, so height must count towards the distance,
    // although the flight itself stays level.
    play(helicopter("Heli", R"(, "Player": "attack")", {20, -100, 0}, {0, 0, -90}));
    runFor(2);
    EXPECT_EQ(position().y, 0) << "the altitude is kept";
    // 2 s at 7 units a second gives 14. The full 20 units take about 2.9 s, so the check at 4 s
    // finds it arrived and the one at 5 s shows no drift.
    EXPECT_NEAR(position().x, 14, 0.2f) << "at 7 units a second";
    runFor(2);
    EXPECT_EQ(position(), (Vector3{20, 0, 0})) << "over the way-point, and staying there";
    runFor(1);
    EXPECT_EQ(position(), (Vector3{20, 0, 0}));
}

TEST_F(AttackHelicopterTest, AnIdleHelicopterNeitherMovesNorSwitchesButStillFires) {
    // Player refers to an object that is neither way-point, which is what makes the helicopter
    // idle. The tagged player's box, 20 units ahead, gives it something to fire at.
    play(helicopter("Heli", R"(, "Player": "elsewhere")", {50, 0, 0}, {0, 0, -90}) +
         R"(, {"id": "elsewhere", "transform": {"position": [0, 0, 80]}},
         {"id": "player", "tag": "Player", "transform": {"position": [0, 0, 20]},
            "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
    // 21 s runs past the twenty-second switch, so an idle helicopter that changed target would be
    // noticed.
    runFor(21);
    EXPECT_EQ(position(), Vector3::zero());
    EXPECT_EQ(heli().Player, Ref<GameObject>(object("elsewhere")));
    EXPECT_GT(shots(), 0);
}

TEST_F(AttackHelicopterTest, WithThePlayerAlwaysAheadItFiresAtMostOncePerFireRate) {
    play(helicopter("Heli", "", {0, 0, 0}, {0, 0, -90}) +
         R"(, {"id": "player", "tag": "Player", "transform": {"position": [0, 0, 20]},
            "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
    clearLog();
    std::vector<double> firedAt;
    for (int step = 0; step < 200; ++step) {  // 4 s of single fixed steps
        const int before = shots();
        // Each frame lasts one fixed step, so a shot can be tied to the step that fired it and two
        // shots in one step would show.
        engine().runFrame(0.02);
        if (shots() != before) {
            EXPECT_EQ(shots(), before + 1);
            firedAt.push_back(Time::time());
        }
    }
    ASSERT_GE(firedAt.size(), 7u);
    // With 0.5 s between shots, 4 s has room for eight at most: 0, 0.5 and so on up to 3.5.
    EXPECT_LE(firedAt.size(), 8u);
    for (std::size_t i = 1; i < firedAt.size(); ++i) {
        EXPECT_GT(firedAt[i] - firedAt[i - 1], 0.5 - 1e-6) << "shot " << i;
        // A shot can only fall on a step, so it may come up to 0.02 s after the interval ends;
        // 0.03 leaves room for that and for rounding.
        EXPECT_LT(firedAt[i] - firedAt[i - 1], 0.5 + 0.03) << "fires again as soon as it may";
    }
    // The line appears once per step, 200 in all, and not once per shot: the aim is tested even
    // while the next shot has to wait.
    EXPECT_EQ(logged("Did Hit"), 200u);
}

// The player stands between the helicopter and the attack point; the cover point lies off to the side.
TEST_F(AttackHelicopterTest, InCoverTheSnappingVariantLooksAwayAndTheSmoothOneKeepsFiring) {
    struct Case {
        const char* tag;
        bool fires;
    };
    for (const Case& c : {Case{"Heli", false}, Case{"Untagged", true}}) {
        SCOPED_TRACE(c.tag);
        // Speed 0 holds the helicopter at the origin, so only its facing can decide the result.
        // The player is ahead along +z, while the cover point lies along +x.
        play(helicopter(c.tag, R"(, "Player": "cover", "Speed": 0, "RotationSpeed": 100)", {0, 0, 60},
                        {60, 0, 0}) +
             R"(, {"id": "player", "tag": "Player", "transform": {"position": [0, 0, 20]},
                "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
        runFor(2);
        EXPECT_EQ(shots() > 0, c.fires);
        for (const char* id : {"heli", "attack", "cover", "player"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(AttackHelicopterTest, TheSnappingVariantSwitchesEveryTwentySecondsAndLeavesItsCoverPoint) {
    // A period of 3 s and offsets of 5 are set although this variant should ignore them; using
    // them would switch too early or move the cover point.
    play(helicopter("Heli", R"(, "Player": "attack", "ChangeTargetTime": 3, "Rand_x": 5, "Rand_z": 5)",
                    {0, 0, 0}, {0, 0, -90}));
    clearLog();
    // The switches fall at 20 s and 40 s; the checks stand at 19.9, 20.1 and 40.1 s.
    runFor(19.9);
    EXPECT_EQ(heli().Player, heli().AttackPostion);
    runFor(0.2);
    EXPECT_EQ(heli().Player, heli().CoverPostion);
    EXPECT_EQ(object("cover").transform().position(), (Vector3{0, 0, -90}));
    runFor(20);
    EXPECT_EQ(heli().Player, heli().AttackPostion);
    EXPECT_EQ(logged("CoverPostion.transform.position=="), 0u);
}

TEST_F(AttackHelicopterTest, TheSmoothVariantSwitchesOnItsOwnPeriodAndReplacesItsCoverPoint) {
    play(helicopter("Untagged", R"(, "Player": "attack", "ChangeTargetTime": 3, "Rand_x": 5, "Rand_z": -7)",
                    {10, 2, 20}, {0, 4.5f, -90}));
    clearLog();
    runFor(2.9);
    EXPECT_EQ(heli().Player, heli().AttackPostion);
    runFor(0.2);
    EXPECT_EQ(heli().Player, heli().CoverPostion);
    // Built from the attack point (10, 2, 20): x is 10 + 5, z is 20 - 7, and y is 2 plus the cover
    // point's own 4.5.
    EXPECT_EQ(object("cover").transform().position(), (Vector3{15, 6.5f, 13}));
    EXPECT_EQ(logged("CoverPostion.transform.position==(15.00, 6.50, 13.00)"), 1u) << logText();
    runFor(3);
    EXPECT_EQ(heli().Player, heli().AttackPostion);
    // The second switch logs the same point again, so the height is not added twice; 2 + 6.5 would
    // have given 8.5.
    EXPECT_EQ(logged("CoverPostion.transform.position==(15.00, 6.50, 13.00)"), 2u);
}

class HaliHealthTest : public MissionsFixture {
  protected:
    // GoogleTest does not run this lower-case setUp itself; each test calls it with its own hit
    // points. Layer 9, the playing sound and the inactive "next" object give a death something
    // visible to change. The log is cleared last, so later counts cover the damage alone.
    void setUp(float hitPoints) {
        writeTemplate("wreck", R"({"objects": [{"id": "wreck", "name": "Wreck"}]})");
        play(R"({"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 3}]},
            {"id": "heli", "layer": 9, "transform": {"position": [4, 30, 5]}, "components": [
                {"type": "HaliHealth", "hitPoints": )" +
             std::to_string(hitPoints) + R"(, "Explision": "wreck", "nextSoldier": "next"},
                {"type": "AudioSource", "playOnAwake": true}]},
            {"id": "next", "active": false})");
        clearLog();
    }
    HaliHealth& health() { return component<HaliHealth>("heli"); }
    int enemiesLeft() { return component<EnemyCounter>("counter").EnemiesLeft; }
};

TEST_F(HaliHealthTest, ThirtyOnAHundredLeavesSeventyAndThenSeventyKills) {
    setUp(100);
    health().ApplyDamage(30);
    EXPECT_EQ(health().hitPoints, 70);
    EXPECT_EQ(enemiesLeft(), 3);
    EXPECT_EQ(logged("hitPoints === 70"), 1u);

    // 70 - 70 is 0, which is not above 0, so this hit kills. The result is not stored, which is
    // why 70 is logged a second time.
    health().ApplyDamage(70);
    EXPECT_EQ(health().hitPoints, 70) << "the last value is kept";
    EXPECT_EQ(logged("hitPoints === 70"), 2u);
    EXPECT_EQ(enemiesLeft(), 2);
    EXPECT_TRUE(object("next").activeSelf());
    EXPECT_FALSE(component<AudioSource>("heli").enabled());
    EXPECT_EQ(object("heli").layer(), 0);
    const GameObject* wreck = world().findByName("Wreck");
    ASSERT_NE(wreck, nullptr) << logText();
    EXPECT_EQ(wreck->transform().position(), (Vector3{4, 30, 5}));

    health().ApplyDamage(70);  // another part of the same blow, before the helicopter is gone
    // The helicopter stays in the world until the next frame, so a further hit can still reach it.
    // The kill must count once: 2 left, not 1.
    EXPECT_EQ(enemiesLeft(), 2);
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(find("heli"), nullptr);
}

TEST_F(HaliHealthTest, AHitOnHitPointsBelowZeroDoesNothing) {
    setUp(-1);
    // The check on the old value comes before the subtraction and the log line, so a helicopter
    // already below zero is not killed again.
    health().ApplyDamage(30);
    EXPECT_EQ(health().hitPoints, -1);
    EXPECT_EQ(enemiesLeft(), 3);
    EXPECT_EQ(logged("hitPoints ==="), 0u);
    EXPECT_NE(find("heli"), nullptr);
}

TEST_F(HaliHealthTest, DamageThatIsNotANumberIsRefusedWithOneLine) {
    setUp(100);
    // NaN minus anything is NaN, so once stored it would stay in the hit points through every
    // later hit.
    health().ApplyDamage(std::nanf(""));
    EXPECT_EQ(health().hitPoints, 100);
    EXPECT_EQ(enemiesLeft(), 3);
    EXPECT_EQ(logged("not a finite number"), 1u);
}

TEST_F(HaliHealthTest, HitPointsOfZeroAreNotBelowZeroSoAHitKills) {
    setUp(0);
    health().ApplyDamage(1);
    EXPECT_EQ(enemiesLeft(), 2) << "0 - 1 is not above 0: it dies";
}

}  // namespace
}  // namespace missions::testing
