/*
 * Runs small scenes through the physics step and checks what triggers report and what queries
 * find. Each test builds boxes and balls with the fixture, lets frames pass, then compares the
 * strings a ContactRecorder collected, such as "enter runner", or asks Physics for rays and
 * overlaps. A step, or syncTransforms, is what carries a changed transform to the colliders, so
 * the tests change the scene first, run frames next and check last. The final two tests use
 * listeners that change the scene from inside their own callback.
 */
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

class Triggers : public testing::PhysicsFixture {
  protected:
    // A trigger box 2 wide at x = 5, listening.
    testing::ContactRecorder& gate() {
        // The name matters: it is what the other side's recorder writes down and what findByName
        // looks up.
        GameObject& object = box("gate", {5, 0, 0}, {2, 2, 2});
        object.getComponent<BoxCollider>()->setIsTrigger(true);
        return object.addComponent<testing::ContactRecorder>();
    }
};

TEST_F(Triggers, AMovingBodyEntersOnceAndLeavesOnce) {
    // Without gravity the runner keeps its height and moves at a constant 5 units a second.
    Physics::setGravity({0, 0, 0});
    auto& heard = gate();
    GameObject& runner = ball("runner", {0, 0, 0});
    auto& runnerHeard = runner.addComponent<testing::ContactRecorder>();
    runner.addComponent<Rigidbody>().setVelocity({5, 0, 0});

    // Forty frames for 4 units at 5 units a second makes a frame 0.02 s. The gate spans x = 4 to
    // 6, so the runner's centre is now on its near face.
    runFrames(40);  // 4 units: now inside
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter runner"}));
    EXPECT_EQ(runnerHeard.heard, (std::vector<std::string>{"enter gate"})) << "both sides hear it";
    // At x = 9 the runner is well past the far face at 6. One enter and one exit are all the gate
    // may have heard, with nothing repeated for the frames spent inside.
    runFrames(50);  // 9 units: out the far side
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter runner", "exit runner"}));
    EXPECT_NEAR(runner.transform().position().x, 9, 0.01f) << "a trigger does not stop it";
}

TEST_F(Triggers, AColliderMovedByItsTransformEntersToo) {
    auto& heard = gate();
    // The player has no Rigidbody: its position is set by hand, and the step has to notice the
    // overlap from that alone.
    GameObject& player = ball("player", {0, 0, 0});
    player.setTag("Player");
    runFrames(1);
    EXPECT_TRUE(heard.heard.empty());
    player.transform().setPosition({5, 0, 0});
    // Three frames rather than one, because staying inside must not add a second enter.
    runFrames(3);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter player"}));
    player.transform().setPosition({0, 0, 0});
    runFrames(1);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter player", "exit player"}));
}

TEST_F(Triggers, IgnoredLayersMeetNeitherInTriggersNorInContacts) {
    // The pair is set as (9, 10) and asked for as (10, 9): the order of the layers must not
    // matter.
    Physics::ignoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(10, 9));
    auto& heard = gate();
    world().findByName("gate")->setLayer(9);
    GameObject& ghost = ball("ghost", {5, 0, 0}, 0.5f, 10);
    auto& ghostHeard = ghost.addComponent<testing::ContactRecorder>();
    // The floor is 1 thick around y = -3, so its top is at -2.5. A ball of radius 0.5 resting on
    // it would stop at y = -2, which is why a height below -3 shows that it went through.
    GameObject& floor = box("floor", {0, -3, 0}, {20, 1, 20}, 9);
    (void)floor;
    ghost.addComponent<Rigidbody>();
    runFrames(50);
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_TRUE(ghostHeard.heard.empty());
    EXPECT_LT(ghost.transform().position().y, -3) << "it fell through the floor of a layer it ignores";
    EXPECT_TRUE(Physics::raycast({5, 10, 0}, {0, -1, 0})) << "queries still see both layers";
}

TEST_F(Triggers, AColliderFollowsItsObject) {
    GameObject& target = box("target", {0, 0, 10});
    runFrames(1);
    target.transform().setPosition({20, 0, 10});
    runFrames(1);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::raycast({20, 0, 0}, {0, 0, 1}));

    // Re-parented to a parent that then moves: it goes along.
    GameObject& tank = world().create("tank");
    tank.transform().setPosition({40, 0, 10});
    target.transform().setParent(&tank.transform());
    target.transform().setLocalPosition({0, 0, 0});
    // This step settles the collider at x = 40. Only the parent moves after it, so the hit at x =
    // 60 depends on the child's collider following a change in its parent.
    runFrames(1);
    tank.transform().setPosition({60, 0, 10});
    runFrames(1);
    auto hit = Physics::raycast({60, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &target);

    // Between steps, queries see the last step's world, unless the transforms are taken at once.
    tank.transform().setPosition({80, 0, 10});
    EXPECT_FALSE(Physics::raycast({80, 0, 0}, {0, 0, 1}));
    // No frame has run since the move to x = 80, so only this call can carry it to the colliders.
    Physics::syncTransforms();
    EXPECT_TRUE(Physics::raycast({80, 0, 0}, {0, 0, 1}));
}

TEST_F(Triggers, AColliderStopsCountingOnceDeactivatedOrDestroyed) {
    auto& heard = gate();
    GameObject& crate = box("crate", {5, 0, 0});
    runFrames(1);
    ASSERT_EQ(heard.heard, (std::vector<std::string>{"enter crate"}));
    // Gate and crate: an overlap query returns triggers as well as solid colliders.
    ASSERT_EQ(Physics::overlapSphere({5, 0, 0}, 0.1f).size(), 2u);

    // Deactivation drops the pair without an exit, and since the pair is then forgotten,
    // activating the crate again counts as a new enter.
    crate.setActive(false);
    runFrames(1);
    EXPECT_EQ(names(Physics::overlapSphere({5, 0, 0}, 0.1f)), (std::vector<std::string>{"gate"}));
    EXPECT_EQ(heard.heard.size(), 1u) << "no exit from a collider that went away";

    crate.setActive(true);
    runFrames(1);
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter crate", "enter crate"}))
        << "back, it enters again";

    world().destroy(crate);
    runFrames(2);
    EXPECT_EQ(names(Physics::overlapSphere({5, 0, 0}, 0.1f)), (std::vector<std::string>{"gate"}));
    EXPECT_EQ(Physics::raycastAll({5, 10, 0}, {0, -1, 0}).size(), 1u) << "only the gate is left to hit";
    EXPECT_EQ(engine().physics().colliderCount(), 1u);
}

TEST_F(Triggers, AListenerThatDestroysItsOwnObjectIsSafe) {
    class SelfDestruct : public Behaviour, public CollisionListener {
      public:
        int heard = 0;
        void onTriggerEnter(Collider&) override {
            ++heard;
            // Both balls overlap the box from the start, so two enters are due. Going inactive in
            // the first call has to cancel the second.
            gameObject().setActive(false);
        }
    };
    GameObject& object = box("mine", {5, 0, 0}, {2, 2, 2});
    object.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& mine = object.addComponent<SelfDestruct>();
    ball("a", {5, 0, 0});
    ball("b", {5.2f, 0, 0});
    runFrames(2);
    EXPECT_EQ(mine.heard, 1) << "deactivated by the first, it hears no more";
}

TEST_F(Triggers, AListenerMayDestroyOrStripTheOtherSideAtOnce) {
    // The gate hears its callers first; each takes the other side away before that side hears its own call.
    class Shredder : public Behaviour, public CollisionListener {
      public:
        std::vector<std::string> heard;
        void onTriggerEnter(Collider& other) override {
            heard.push_back(other.gameObject().name());
            if (other.gameObject().name() == "shredded") {
                // The object is gone before this call returns, so the step must not touch its
                // collider or its recorder afterwards.
                Engine::current().world().destroyImmediate(other.gameObject());
            } else {
                other.setEnabled(false);
                world().destroy(*other.gameObject().getComponent<Rigidbody>());
            }
        }
        // A local class has no access to the fixture's world(), so it goes through the current
        // engine.
        static World& world() { return Engine::current().world(); }
    };
    Physics::setGravity({0, 0, 0});
    GameObject& gate = box("gate", {5, 0, 0}, {2, 2, 2});
    gate.getComponent<BoxCollider>()->setIsTrigger(true);
    auto& shredder = gate.addComponent<Shredder>();
    GameObject& shredded = ball("shredded", {5, 0, 0.3f});
    shredded.addComponent<testing::ContactRecorder>();  // its call comes after the gate's, on nothing
    GameObject& stripped = ball("stripped", {5, 0, -0.3f});
    stripped.addComponent<Rigidbody>();
    runFrames(3);
    EXPECT_EQ(shredder.heard, (std::vector<std::string>{"shredded", "stripped"}));
    // Looked up by name, because the reference `shredded` no longer refers to a live object.
    EXPECT_EQ(world().findByName("shredded"), nullptr);
    EXPECT_EQ(names(Physics::overlapSphere({5, 0, 0}, 0.5f)), (std::vector<std::string>{"gate"}));
    EXPECT_EQ(engine().physics().colliderCount(), 1u);
}

}  // namespace
}  // namespace platform
