/*
 * Runs an object pool inside loaded scenes: objects are made for a numbered slot on demand, taken
 * back, handed out again and fired by a launcher. The fixture writes the rocket template to disk,
 * and the tests append one pool object to the yard's JSON, in which slot 17 has that template and
 * slot 4 names one that is absent. Results are read from the count per slot, the active flags of
 * the objects and the log.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/kits/shooter/ObjectPool.h"
#include "platform/physics/Rigidbody.h"

namespace platform::testing {
namespace {

class Pool : public WeaponsFixture {
  protected:
    Pool() {
        writeTemplate("rocketStub", R"({"objects": [{"id": "rocket", "components": [
            {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "useGravity": false}]}]})");
    }
    // Begins with a comma because yard() pastes the text straight after its last object, inside
    // the same JSON array.
    static constexpr const char* kPool = R"(,
        {"id": "pool", "components": [{"type": "ObjectPool", "slots": [{"slot": 17, "template": "rocketStub"},
            {"slot": 4, "template": "noSuchTemplate"}]}]})";
    ObjectPool& pool() { return component<ObjectPool>("pool"); }
};

TEST_F(Pool, ASlotMakesOnDemandAndReusesWhatComesBack) {
    start({1}, 1, kCatalogue, kPool);
    EXPECT_EQ(ObjectPool::current(), &pool());
    const Ref<GameObject> first = pool().spawn(17, {1, 2, 3}, Quaternion::identity());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first.get()->activeInHierarchy());
    // Leaves a speed on the body, so that the zero found after reuse shows the pool cleared it.
    first.get()->getComponent<Rigidbody>()->setVelocity({0, 0, 9});

    const Ref<GameObject> second = pool().spawn(17, {0, 0, 0}, Quaternion::identity());
    EXPECT_FALSE(second == first) << "the first is still out";
    EXPECT_EQ(pool().madeCount(17), 2);

    pool().recycle(17, first);
    EXPECT_FALSE(first.get()->activeSelf());
    const Ref<GameObject> again = pool().spawn(17, {5, 0, 0}, Quaternion::euler({0, 90, 0}));
    EXPECT_TRUE(again == first) << "taken back and handed out again";
    EXPECT_TRUE(again.get()->activeSelf());
    EXPECT_EQ(again.get()->transform().position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(again.get()->getComponent<Rigidbody>()->velocity(), Vector3::zero()) << "at rest";
    EXPECT_EQ(pool().madeCount(17), 2);

    // One destroyed elsewhere drops out of the slot.
    world().destroyImmediate(*second.get());
    // Two were made and one is gone, so the count of 1 follows the objects that still exist, not
    // the total ever made.
    EXPECT_EQ(pool().madeCount(17), 1);
}

TEST_F(Pool, ASlotThatDoesNotExistGivesOneLineAndNothing) {
    start({1}, 1, kCatalogue, kPool);
    EXPECT_FALSE(pool().spawn(5, {}, Quaternion::identity()));
    EXPECT_EQ(logged("no slot 5"), 1u);
    EXPECT_FALSE(pool().spawn(4, {}, Quaternion::identity())) << "a slot whose template is missing";
    EXPECT_EQ(pool().madeCount(4), 0);

    // Taking back into a missing slot still puts the object away.
    const Ref<GameObject> rocket = pool().spawn(17, {}, Quaternion::identity());
    pool().recycle(6, rocket);
    EXPECT_EQ(logged("no slot 6"), 1u);
    EXPECT_FALSE(rocket.get()->activeSelf());
}

TEST_F(Pool, TheLauncherFiresFromItsSlotAheadOfTheEye) {
    // With one round in the magazine, a single shot empties the weapon and sets off the 0.5 s
    // reload.
    start({1}, 1, R"([{"weapon": 1, "magazine": 1, "reserve": 1, "fireRate": 1, "reloadTime": 0.5}])",
          std::string(kPool));
    WeaponBehavior& launcher = gun("pistol");
    launcher.projectilePoolSlot = 17;
    launcher.muzzleDistance = 1.5f;
    ASSERT_TRUE(launcher.Fire());
    ASSERT_EQ(pool().madeCount(17), 1);
    // The yard's JSON declares no Rigidbody, so the object that has one is the rocket.
    GameObject* rocket = nullptr;
    for (const auto& made : world().objects()) {
        if (made->getComponent<Rigidbody>() != nullptr) {
            rocket = made.get();
        }
    }
    ASSERT_NE(rocket, nullptr);
    EXPECT_LT(distance(rocket->transform().position(), {0, 0, 1.5f}), 1e-4f);
    EXPECT_FLOAT_EQ(targetDamage(), 0) << "no ray";
    EXPECT_EQ(launcher.ammo, 0);
    EXPECT_TRUE(launcher.reloading);
    // Outlasts both the 1 s between shots and the 0.5 s reload, which moves the one reserve round
    // into the magazine. The first rocket is still out, so the next shot makes a second.
    runFor(1.1);
    ASSERT_TRUE(launcher.Fire());
    EXPECT_EQ(pool().madeCount(17), 2);
    EXPECT_EQ(launcher.reserveAmmo, 0);

    // Without a pool in the scene: one line, no rocket.
    world().destroyImmediate(object("pool"));
    clearLog();
    // Magazine and reserve are both spent by now, so a round is put in by hand. The shot still
    // returns true without a pool.
    launcher.ammo = 1;
    runFor(1.1);
    EXPECT_TRUE(launcher.Fire());
    EXPECT_EQ(logged("no object pool"), 1u);
}

}  // namespace
}  // namespace platform::testing
