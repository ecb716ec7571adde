#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "WeaponsFixture.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/Damage.h"
#include "platform/kits/shooter/ExplosiveObject.h"

namespace platform::testing {
namespace {

// A soldier with a head (twice the damage, a head shot) and a chest, a barrel with a lid, a game object that
// takes damage by operation, and a rock that takes none; 5 ahead of the yard's player.
constexpr const char* kTargets = R"(,
    {"id": "soldier", "transform": {"position": [0, 0, 5]}, "components": [{"type": "CharacterDamage"}]},
    {"id": "head", "parent": "soldier", "components": [{"type": "SphereCollider"},
        {"type": "LocationDamage", "character": "soldier", "damageMultiplier": 2, "headShot": true}]},
    {"id": "chest", "parent": "soldier", "transform": {"position": [3, 0, 0]}, "components": [
        {"type": "BoxCollider"}, {"type": "LocationDamage", "character": "soldier"}]},
    {"id": "barrel", "components": [{"type": "ExplosiveObject", "hitPoints": 30}]},
    {"id": "lid", "parent": "barrel"},
    {"id": "heli", "components": [{"type": "ShotTally"}]},
    {"id": "rock"})";

class DamageDelivery : public WeaponsFixture {};

TEST_F(DamageDelivery, ReachesTheFirstReceiverOnTheObjectOrItsAncestors) {
    start({1}, 1, kCatalogue, kTargets);
    struct Case {
        const char* hit;
        float amount;
        DamageReceiver receiver;
        bool headShot;
        float soldier;
        float barrel;
        float heli;
    };
    const Case cases[] = {
        {"head", 10, DamageReceiver::Location, true, 80, 30, 0},
        {"chest", 10, DamageReceiver::Location, false, 70, 30, 0},
        {"soldier", 5, DamageReceiver::Character, false, 65, 30, 0},
        {"lid", 12, DamageReceiver::Explosive, false, 65, 18, 0},
        {"heli", 7, DamageReceiver::Operation, false, 65, 18, 7},
        {"rock", 9, DamageReceiver::None, false, 65, 18, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        // Finding the receiver hands it nothing: the hit points below count only the apply.
        EXPECT_EQ(Damage::find(object(c.hit)).receiver, c.receiver);
        const DamageResult result = Damage::apply(object(c.hit), c.amount, DamageContext{});
        EXPECT_EQ(result.receiver, c.receiver);
        EXPECT_EQ(result.headShot, c.headShot);
        EXPECT_FLOAT_EQ(component<CharacterDamage>("soldier").hitPoints, c.soldier);
        EXPECT_FLOAT_EQ(component<ExplosiveObject>("barrel").hitPoints, c.barrel);
        EXPECT_FLOAT_EQ(component<ShotTally>("heli").damageTaken, c.heli);
    }
}

TEST_F(DamageDelivery, AnAmountThatIsNoNumberIsReportedAndDealsNothing) {
    start({1}, 1, kCatalogue, kTargets);
    EXPECT_FALSE(Damage::apply(object("head"), std::numeric_limits<float>::quiet_NaN(), DamageContext{}));
    EXPECT_FALSE(Damage::apply(object("head"), std::numeric_limits<float>::infinity(), DamageContext{}));
    EXPECT_EQ(logged("not a number"), 2u);
    EXPECT_FLOAT_EQ(component<CharacterDamage>("soldier").hitPoints, 100);
}

TEST_F(DamageDelivery, AShotToTheHeadTakesTheMultiplierAndCountsAsAHeadShot) {
    start({1}, 1, kCatalogue, kTargets);
    ASSERT_TRUE(gun("pistol").Fire());
    EXPECT_TRUE(gun("pistol").lastHit.get() == &object("head"));
    EXPECT_FLOAT_EQ(component<CharacterDamage>("soldier").hitPoints, 80);
    EXPECT_EQ(weapons().headShots, 1);

    // The chest, off to the side: the plain damage and no head shot.
    object("eye").transform().setPosition({3, 0, 0});
    runFor(0.1);
    ASSERT_TRUE(gun("pistol").Fire());
    EXPECT_TRUE(gun("pistol").lastHit.get() == &object("chest"));
    EXPECT_FLOAT_EQ(component<CharacterDamage>("soldier").hitPoints, 70);
    EXPECT_EQ(weapons().headShots, 1);
}

}  // namespace
}  // namespace platform::testing
