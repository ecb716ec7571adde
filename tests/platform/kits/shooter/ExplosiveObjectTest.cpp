/*
 * Damages explosive objects in a yard and checks who is hurt by the blast, how often, and what is
 * left afterwards. A barrel that runs out of hit points spawns the blast template, whose damage
 * can set off further barrels over the next frames, while the onExplode events are counted by a
 * probe shared by all of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "platform/kits/shooter/ExplosiveObject.h"

namespace platform {
namespace {

class ExplosiveObjectTest : public testing::CombatFixture {
  protected:
    // The template is written before any test body runs, so it exists by the time a barrel that
    // names it goes off.
    ExplosiveObjectTest() {
        writeTemplate("blast", R"({"objects": [{"id": "blast", "components": [
            {"type": "Blast", "radius": 4, "damage": 40, "lifetime": 0.5, "noiseRadius": 0}]}]})");
    }
};

// Barrels three units apart along x; a blast reaches four.
constexpr const char* kBarrels = R"(,
    {"id": "b1", "transform": {"position": [-6, 0.5, 0]}, "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1},
        {"type": "ExplosiveObject", "explosionTemplate": "blast", "removeWhenSpent": true, "onExplode": [{"target": "probe", "call": "EventProbe.count"}]}]},
    {"id": "b2", "transform": {"position": [-3, 0.5, 0]}, "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1},
        {"type": "ExplosiveObject", "explosionTemplate": "blast", "removeWhenSpent": true, "onExplode": [{"target": "probe", "call": "EventProbe.count"}]}]},
    {"id": "b3", "transform": {"position": [0, 0.5, 0]}, "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1},
        {"type": "ExplosiveObject", "explosionTemplate": "blast", "removeWhenSpent": true, "onExplode": [{"target": "probe", "call": "EventProbe.count"}]}]},
    {"id": "farBarrel", "transform": {"position": [0, 0.5, 8]}, "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1},
        {"type": "ExplosiveObject", "explosionTemplate": "blast", "removeWhenSpent": true, "onExplode": [{"target": "probe", "call": "EventProbe.count"}]}]})";

TEST_F(ExplosiveObjectTest, ABarrelSetsOffTheBarrelsInItsBlastEachOnceAndACharacterIsHitOncePerBlast) {
    loadYard({-8, 1, 8}, kBarrels);
    EnemySoldier& soldier =
        spawnSoldier({3, 0, 0}, 0);  // head and body both within the last barrel's blast only
    // The barrels are removed once spent, so they are watched through Ref, which can be asked
    // whether its object is gone.
    const Ref<GameObject> first(object("b1"));
    const Ref<GameObject> last(object("b3"));

    // Of 30 hit points the first damage leaves 20, and the second, 25, uses up the rest.
    component<ExplosiveObject>("b1").ApplyDamage(10);
    EXPECT_FALSE(component<ExplosiveObject>("b1").exploded());
    component<ExplosiveObject>("b1").ApplyDamage(25);
    EXPECT_TRUE(component<ExplosiveObject>("b1").exploded());
    // The chain needs some frames: b3 is 6 units from b1, out of its reach of 4, and can be set
    // off only by way of b2.
    runFrames(10);

    EXPECT_EQ(probeCalls(), 3) << "three barrels went off, each once";
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(last.empty());
    EXPECT_EQ(component<ExplosiveObject>("farBarrel").hitPoints, 30) << "out of reach";
    // One blast takes 40 from 100. Counting head and body separately would leave 20.
    EXPECT_FLOAT_EQ(soldier.gameObject().getComponent<CharacterDamage>()->hitPoints, 60)
        << "one blast, once, whatever parts it reached";
    EXPECT_EQ(player().hitPoints, 100);
}

TEST_F(ExplosiveObjectTest, AWarheadWithoutATemplateGoesOffInPlaceAndBadDamageIsRefused) {
    loadYard({-8, 1, 8},
             R"(, {"id": "warhead", "components": [{"type": "ExplosiveObject",
        "onExplode": [{"target": "probe", "call": "EventProbe.count"}]}]})");
    auto& warhead = component<ExplosiveObject>("warhead");
    clearLog();
    warhead.ApplyDamage(std::nanf(""));
    EXPECT_EQ(logLines().size(), 1u) << logText();
    EXPECT_EQ(warhead.hitPoints, 30);

    warhead.ApplyDamage(warhead.hitPoints + 1);
    runFrames(2);
    EXPECT_TRUE(warhead.exploded());
    EXPECT_EQ(probeCalls(), 1);
    // This object does not ask for removeWhenSpent, so it must outlast its own explosion.
    EXPECT_NE(find("warhead"), nullptr) << "whoever fired it takes it back";
}

}  // namespace
}  // namespace platform
