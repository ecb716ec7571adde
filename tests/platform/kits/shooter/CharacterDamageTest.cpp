/*
 * Wounds and kills characters in the combat yard and checks hit points, head shots, death and the
 * register of hostile and friendly characters. Damage comes either through a body part, which
 * applies its multiplier and passes it on, or straight to the character. A death runs the scene's
 * event, which the yard's probe counts, then stops the soldier and clears his body out of the way
 * of rays before it is removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatFixture.h"
#include "platform/anim/Animator.h"
#include "platform/kits/shooter/LocationDamage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

class CharacterDamageTest : public testing::CombatFixture {
  protected:
    // The soldier template has one head part and one body part, told apart by their headShot flag.
    // A reference has to be returned even when none matches, so the failure is recorded and the
    // first part stands in.
    static LocationDamage& part(EnemySoldier& soldier, bool head) {
        for (LocationDamage* found : soldier.gameObject().getComponentsInChildren<LocationDamage>()) {
            if (found->headShot == head) {
                return *found;
            }
        }
        ADD_FAILURE() << "no such part";
        return *soldier.gameObject().getComponentInChildren<LocationDamage>();
    }
};

TEST_F(CharacterDamageTest, AHeadPartMultipliesTheDamageAndCountsAHeadShotUnlessItIsABlast) {
    struct Case {
        const char* name;
        bool head;
        bool throughPart;
        bool explosion;
        float hitPoints;
        int headShots;
    };
    // The template's head multiplies by 3, so 10 damage leaves 100 - 30 = 70; a blast there costs
    // the same but counts no head shot. The body and the character itself take the plain 10.
    for (const Case& c :
         {Case{"head shot", true, true, false, 70, 1}, Case{"blast at the head", true, true, true, 70, 0},
          Case{"body shot", false, true, false, 90, 0},
          Case{"the character itself", false, false, false, 90, 0}}) {
        SCOPED_TRACE(c.name);
        loadYard({8, 1, 8});
        // He faces away from the player and no frame runs after he appears, so only the wound can
        // alert him.
        EnemySoldier& soldier = spawnSoldier({-8, 0, -8}, 180);
        auto& health = *soldier.gameObject().getComponent<CharacterDamage>();
        if (c.throughPart) {
            part(soldier, c.head).ApplyDamage(10, {1, 0, 0}, {-9, 1, -8}, {}, true, c.explosion);
        } else {
            health.ApplyDamage(10, {1, 0, 0}, {-9, 1, -8}, {}, true, false);
        }
        EXPECT_FLOAT_EQ(health.hitPoints, c.hitPoints);
        EXPECT_EQ(health.headShots, c.headShots);
        EXPECT_EQ(health.lastHitHeadShot, c.headShots == 1);
        EXPECT_TRUE(soldier.alerted) << "a wounded soldier is alerted";
        // The soldier comes from a template and outlasts the yard's scene, so he is removed
        // separately before the next case.
        world().unloadScene(1);
        world().destroyImmediate(soldier.gameObject());
    }
}

TEST_F(CharacterDamageTest, DeathIsReportedOnceAndTheBodyStopsBlockingThenGoes) {
    loadYard({-8, 1, 8}, R"(, {"id": "wall", "transform": {"position": [6, 1.5, 0]},
        "components": [{"type": "BoxCollider", "size": [1, 3, 12]}]})");
    EnemySoldier& soldier = spawnSoldier({2, 0, 0}, 0);
    runFrames(1);
    GameObject& body = soldier.gameObject();
    auto& health = *body.getComponent<CharacterDamage>();
    // Becomes empty once the object is destroyed; the plain references to the body and its
    // components must not be used after that.
    const Ref<GameObject> gone(body);
    // Casts a new ray at each call. It runs along +x at height 1, through the soldier at x = 2 and
    // on to the wall, whose near face is at x = 5.5.
    auto firstHit = [] { return Physics::raycast({-5, 1, 0}, {1, 0, 0}); };
    ASSERT_TRUE(firstHit());
    EXPECT_TRUE(firstHit()->gameObject.get()->transform().isChildOf(body.transform()))
        << "the body is in the way";
    EXPECT_TRUE(NPCRegistry::isHostile(*firstHit()->gameObject.get()));

    clearLog();
    // Damage that is not a number is logged and dropped, or it would turn the hit points into NaN.
    health.ApplyDamage(std::nanf(""), {1, 0, 0}, {-5, 1, 0}, {}, true, false);
    EXPECT_EQ(logLines().size(), 1u) << logText();
    EXPECT_EQ(health.hitPoints, 100);

    // The first 150 kills, as he has 100. Neither the repeat nor the hit on the head of the dead
    // body may report a second death.
    health.ApplyDamage(150, {1, 0, 0}, {-5, 1, 0}, {}, true, false);
    health.ApplyDamage(150, {1, 0, 0}, {-5, 1, 0}, {}, true, false);
    part(soldier, true).ApplyDamage(50, {1, 0, 0}, {-5, 1, 0}, {}, true, false);
    EXPECT_EQ(probeCalls(), 1) << "one death, one report";
    EXPECT_TRUE(health.dead());
    EXPECT_FALSE(soldier.enabled()) << "his brain stops";
    EXPECT_FALSE(body.getComponent<NavMeshAgent>()->enabled()) << "and his legs";
    EXPECT_FALSE(NPCRegistry::isHostile(body));
    // The parts leave the enemy body layer at the moment of death, with no frame run in between.
    for (const Transform* child : body.transform().children()) {
        EXPECT_NE(child->gameObject().layer(), CharacterDamage::kEnemyBodyLayer);
    }
    ASSERT_TRUE(firstHit());
    EXPECT_EQ(firstHit()->gameObject.get()->id(), "wall") << "a ray passes where he stood";

    // The fall takes 0.5 seconds, so it is over by 0.6. His up axis then points along the shot,
    // +x, to within about 18 degrees.
    runFor(0.6);
    EXPECT_GT(body.transform().up().x, 0.95f) << "he fell away from the shot";
    EXPECT_EQ(probeCalls(), 1);
    // 0.6 + 2.6 = 3.2 seconds, past the template's removal delay of 3.
    runFor(2.6);
    EXPECT_TRUE(gone.empty()) << "the body is removed after its delay";
}

TEST_F(CharacterDamageTest, ADeathPlaysTheCharactersOwnAnimationAndPushesTheBodyPartHit) {
    loadYard({8, 1, 8},
             R"(, {"id": "guard", "components": [{"type": "CharacterDamage", "deathTrigger": "Die"},
            {"type": "Animator"}]},
        {"id": "limb", "transform": {"position": [0, 1, -5]}, "components": [{"type": "BoxCollider"},
            {"type": "Rigidbody", "mass": 2, "useGravity": false}]})");
    const Quaternion standing = object("guard").transform().rotation();
    // The last two arguments name the body to push and the impulse: 6 on a mass of 2 gives a speed
    // of 3. The limb has no gravity, so it keeps to the line of the shot.
    component<CharacterDamage>("guard").ApplyDamage(500, {0, 0, 1}, {0, 1, -9}, {}, true, false,
                                                    &component<Rigidbody>("limb"), 6);
    runFor(1);
    EXPECT_TRUE(component<Animator>("guard").isTriggerSet("Die"));
    EXPECT_EQ(object("guard").transform().rotation(), standing) << "the animation falls, not the object";
    const Vector3 push = component<Rigidbody>("limb").velocity();
    EXPECT_NEAR(push.z, 3, 0.1f) << "an impulse of 6 along the shot on a body of 2";
    EXPECT_NEAR(push.x, 0, 1e-3f);
    EXPECT_EQ(probeCalls(), 0) << "this character's death is bound to nothing";
}

TEST_F(CharacterDamageTest, TheRegisterKnowsHostileAndFriendlyCharactersByAnyOfTheirParts) {
    loadYard({8, 1, 8}, R"(, {"id": "hostage", "components": [{"type": "CharacterDamage"}]},
        {"id": "hostageHand", "parent": "hostage"}, {"id": "crate"})");
    EnemySoldier& soldier = spawnSoldier({-8, 0, -8}, 180);
    // The hostage is registered by hand, while nothing in this test registers the soldier. The
    // hand has no components and is known only through its parent.
    NPCRegistry::add(object("hostage"), NPCRegistry::Side::Friendly);
    const GameObject& head = part(soldier, true).gameObject();

    EXPECT_TRUE(NPCRegistry::isHostile(head));
    EXPECT_FALSE(NPCRegistry::isFriendly(head));
    EXPECT_TRUE(NPCRegistry::isFriendly(object("hostageHand")));
    EXPECT_FALSE(NPCRegistry::isHostile(object("hostageHand")));
    // An object outside the register is neither hostile nor friendly, so a false answer to one
    // question does not imply the other.
    EXPECT_FALSE(NPCRegistry::isHostile(object("crate")));
    EXPECT_FALSE(NPCRegistry::isFriendly(object("crate")));

    NPCRegistry::huntPlayerAll();
    EXPECT_TRUE(NPCRegistry::huntsPlayer(head)) << "the soldier hunts";
    EXPECT_FALSE(NPCRegistry::huntsPlayer(object("hostage"))) << "the hostage does not";
    NPCRegistry::setHuntPlayer(soldier.gameObject(), false);
    EXPECT_FALSE(soldier.huntsPlayer());
}

}  // namespace
}  // namespace platform
