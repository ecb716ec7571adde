/*
 * Drives rigid bodies through a running engine and checks their motion, contacts and settings
 * against values worked out by hand. A test builds objects with box(), ball(), ground() or
 * crate(), advances time with runFrames(), at 0.02 s and one physics step a frame, then reads
 * transforms, velocities or rays. Tests that measure forces switch gravity off first, so that the
 * velocity comes from the force alone. The last two run a heap of crates twice, once in two fresh
 * engines and once by reloading a scene in one engine, and compare where the crates end.
 */
#include <fmt/format.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace platform {
namespace {

class Bodies : public testing::PhysicsFixture {
  protected:
    // A crate of mass 1 standing on the ground (bottom at y = 0), left to settle.
    GameObject& crate(const std::string& name, Vector3 position) {
        // The object has its collider and its place before the body is added, so the body starts
        // from both.
        GameObject& object = box(name, position);
        object.addComponent<Rigidbody>();
        return object;
    }
};

TEST_F(Bodies, AFallingBodyLandsAndCallsCollisionEnterOnce) {
    // The recorder goes on the ground before the crate exists, so it cannot miss the first
    // contact.
    auto& floorHears = ground().addComponent<testing::ContactRecorder>();
    GameObject& falling = crate("crate", {0, 3, 0});
    auto& crateHears = falling.addComponent<testing::ContactRecorder>();

    // Three seconds: time to fall the 2.5 units between the crate's bottom and the ground, and
    // then to lie there for many steps.
    runFrames(150);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.05f) << "it rests on the ground";
    // The whole list is compared, so a second call while the crate rests on the ground would fail
    // the test.
    EXPECT_EQ(crateHears.heard, (std::vector<std::string>{"hit ground"}));
    EXPECT_EQ(floorHears.heard, (std::vector<std::string>{"hit crate"}));
    // The recorder keeps the point of the first touch, not of the resting place. The crate can be
    // slightly inside the ground by the step that finds the contact, hence the wide tolerance.
    EXPECT_NEAR(crateHears.lastPoint.y, 0, 0.1f)
        << "the contact lies where they touch (falling, a little in)";
    EXPECT_NEAR(crateHears.lastNormal.y, 1, 1e-3f) << "the normal points from the ground to the crate";
    // Both sides hear of the same contact, with the normal turned round for the other one.
    EXPECT_NEAR(floorHears.lastNormal.y, -1, 1e-3f);
}

TEST_F(Bodies, AnExplosionPushesAwayAndUpwardLessWhenFarther) {
    Physics::setGravity({0, 0, 0});
    GameObject& near = ball("near", {2, 0, 0});
    GameObject& far = ball("far", {0, 0, 4});
    // Its nearest point is 8.5 from the centre, outside the radius of 8, so the query below does
    // not return it and it gets no push.
    GameObject& beyond = ball("beyond", {-9, 0, 0});
    for (GameObject* object : {&near, &far, &beyond}) {
        object->addComponent<Rigidbody>();
    }
    // The objects here all have a body, so attachedRigidbody() can be used without a null check. A
    // ground in this scene would break that.
    for (const Ref<Collider>& hit : Physics::overlapSphere({0, 0, 0}, 8)) {
        hit.get()->attachedRigidbody()->addExplosionForce(10, {0, 0, 0}, 8, 3, ForceMode::Impulse);
    }
    // Read before a frame runs: an impulse changes the velocity at once.
    const Vector3 nearVelocity = near.getComponent<Rigidbody>()->velocity();
    const Vector3 farVelocity = far.getComponent<Rigidbody>()->velocity();
    EXPECT_GT(nearVelocity.x, 0) << "away from the centre";
    EXPECT_GT(nearVelocity.y, 0) << "and upward, the blast counting from 3 below";
    EXPECT_GT(farVelocity.z, 0);
    EXPECT_GT(farVelocity.y, 0);
    // The far ball's bounds begin at z = 3.5, which leaves 10 * (1 - 3.5 / 8) = 5.625 against
    // 8.125 for the near one.
    EXPECT_GT(nearVelocity.length(), farVelocity.length()) << "less when farther";
    // 1.5 from the nearest point of its bounds: 10 * (1 - 1.5 / 8), along (2, 3, 0).
    EXPECT_NEAR(nearVelocity.length(), 10 * (1 - 1.5f / 8), 1e-3f);
    EXPECT_EQ(beyond.getComponent<Rigidbody>()->velocity(), Vector3::zero());

    // Velocities alone would not show that the step writes the body's position back to the
    // transform, so a few frames are run as well.
    runFrames(10);
    EXPECT_GT(near.transform().position().x, 2) << "the body moved its object";
}

TEST_F(Bodies, ForceModesAndOwnAxes) {
    Physics::setGravity({0, 0, 0});
    GameObject& rocket = ball("rocket", {0, 0, 0});
    rocket.transform().setEulerAngles({0, 90, 0});  // its own forward is world +x
    auto& body = rocket.addComponent<Rigidbody>();
    // A mass other than 1 tells apart the modes that divide by it and the one that does not.
    body.setMass(2);
    body.addRelativeForce({0, 0, 100});  // a force over one step: dv = F / m * dt = 1
    // A plain force acts during the step, so a frame has to run before the velocity shows it: 100
    // / 2 * 0.02 = 1.
    runFrames(1);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
    body.addForce({0, 4, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().y, 4, 1e-4f) << "at once, whatever the mass";
    // The velocity along z was still 0, so the 2 read next is this impulse alone: 4 / 2.
    body.addForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 2, 1e-4f) << "at once, divided by the mass";
}

TEST_F(Bodies, DragSlowsABodyDown) {
    Physics::setGravity({0, 0, 0});
    auto& body = ball("puck", {0, 0, 0}).addComponent<Rigidbody>();
    body.setDrag(1);
    body.setVelocity({10, 0, 0});
    runFrames(1);
    // Drag divides by 1 + drag * dt, which gives 9.8039. Multiplying by 1 - drag * dt would give
    // 9.8, and the tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(body.velocity().x, 10 / (1 + 0.02f), 1e-3f);
}

TEST_F(Bodies, ABodyWhoseRigidBodyIsRemovedStaysWhereItIs) {
    GameObject& falling = crate("bomb", {0, 10, 0});
    runFrames(20);
    // Removed at the end of the frame, after that frame's step.
    world().destroy(*falling.getComponent<Rigidbody>());
    // The body still takes part in this frame's step, so the height has to be read after it.
    // Reading it earlier would make the comparison below fail.
    runFrames(1);
    const float before = falling.transform().position().y;
    ASSERT_LT(before, 10) << "it was falling";
    runFrames(20);
    // Exact equality is meant: with no body left, nothing may write to the transform.
    EXPECT_EQ(falling.transform().position().y, before);
    EXPECT_EQ(falling.getComponent<Rigidbody>(), nullptr);
    auto hit = Physics::raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit) << "its collider still counts, where the body left it";
    // The ray comes from above and meets the top face, half a unit over the crate's centre.
    EXPECT_NEAR(hit->point.y, before + 0.5f, 1e-3f);
}

TEST_F(Bodies, ABodyAsleepOnWhatGoesAwayFalls) {
    // One way of taking the support away. The function gets the world as well as the floor, since
    // some cases destroy or look up objects.
    struct Case {
        const char* how;
        void (*takeAway)(World&, GameObject&);
    };
    const Case cases[] = {
        {"destroyed", [](World& world, GameObject& floor) { world.destroy(floor); }},
        {"deactivated", [](World&, GameObject& floor) { floor.setActive(false); }},
        {"moved away",
         [](World&, GameObject& floor) {
             floor.transform().setPosition({20, -10.5f, 0});
         }},
        {"its crate removed",
         [](World& world, GameObject& floor) {
             // Here the upper crate loses the crate it touches, while in the other cases it loses
             // only the floor beneath that one.
             world.findByName("under")->setActive(false);
             floor.transform().setPosition({20, -10.5f, 0});
         }},
    };
    for (const Case& c : cases) {
        // The stack touches without gaps: the floor's top is at -10, the lower crate reaches from
        // there to -9, and the upper one from -9 to -8.
        GameObject& floor = box(std::string("floor ") + c.how, {0, -10.5f, 0}, {4, 1, 4});
        crate("under", {0, -9.5f, 0});
        GameObject& top = crate("top", {0, -8.5f, 0});
        runFrames(300);  // long enough for Bullet to put them to sleep
        // The stack must still be standing here, or the fall checked below would prove nothing.
        ASSERT_NEAR(top.transform().position().y, -8.5f, 0.05f) << c.how;
        c.takeAway(world(), floor);
        runFrames(30);
        // That is a full unit under its resting height, more than settling could explain. A body
        // left asleep would still be at -8.5.
        EXPECT_LT(top.transform().position().y, -9.5f) << "floor " << c.how << ": it falls";
        // The next case uses the same names and the same place, so what is left of this one has to
        // go. A destroyed floor is no longer found, hence the null check, while deactivated
        // objects must still be found to be destroyed.
        for (const std::string& name :
             {std::string("floor ") + c.how, std::string("under"), std::string("top")}) {
            if (GameObject* left = world().findByName(name, true)) {
                world().destroy(*left);
            }
        }
        // Destruction takes effect at the end of a frame, so one runs before the next stack is
        // built.
        runFrames(1);
    }
}

TEST_F(Bodies, ADeactivatedBodyLeavesTheWorldAndComesBackWhereItsObjectIs) {
    GameObject& falling = crate("crate", {0, 10, 0});
    runFrames(10);
    falling.setActive(false);
    // The ray covers y = 20 down to 5, where the crate was falling. No frame runs in between, so
    // the collider has to leave the world within setActive() itself.
    EXPECT_TRUE(Physics::raycastAll({0, 20, 0}, {0, -1, 0}, 15).empty());
    runFrames(10);
    // Moved while inactive: on its return the body must take the object's position, not the one it
    // had when it left.
    falling.transform().setPosition({5, 10, 0});
    falling.setActive(true);
    EXPECT_EQ(falling.getComponent<Rigidbody>()->velocity(), Vector3::zero()) << "it starts again from rest";
    runFrames(10);
    const Vector3 at = falling.transform().position();
    // Only y may change, as the body falls straight down from where it was put.
    EXPECT_EQ(at.x, 5);
    EXPECT_LT(at.y, 10) << "falling again";
    EXPECT_GT(at.y, 9) << "from rest, where its object was put";
}

TEST_F(Bodies, ScalingAnObjectScalesItsColliders) {
    Physics::setGravity({0, 0, 0});
    // One object with a body and one with only a collider, as both must follow a change of scale.
    GameObject& carried = crate("carried", {0, 0, 0});
    GameObject& standing = box("standing", {10, 0, 0});
    // The step comes before the scaling, so the change reaches colliders that have already been
    // simulated.
    runFrames(1);
    for (GameObject* object : {&carried, &standing}) {
        object->transform().setLocalScale({2, 2, 2});
    }
    runFrames(1);
    for (const float x : {0.0f, 10.0f}) {
        auto hit = Physics::raycast({x, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        // A unit box scaled by 2 has its top at 0.5 * 2 = 1; with the scale ignored the ray would
        // stop at 0.5.
        EXPECT_NEAR(hit->point.y, 1, 1e-4f) << "at x = " << x;
    }
}

TEST_F(Bodies, AKinematicBodyFollowsItsObjectAndPushes) {
    Physics::setGravity({0, 0, 0});
    GameObject& pusher = box("pusher", {0, 0, 0});
    pusher.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& pushed = crate("pushed", {1.5f, 0, 0});
    // The faces start 0.5 apart, at x = 0.5 and x = 1, so contact comes after about 5 of the 25
    // moves. The pusher ends at 25 * 0.1 = 2.5.
    for (int i = 0; i < 25; ++i) {
        pusher.transform().translate({0.1f, 0, 0}, Space::World);
        runFrames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-4f) << "nothing pushes a kinematic body back";
    // The pusher's front face ends at x = 3, which puts a crate clear of it at 3.5 or more. The
    // bound leaves room for some overlap.
    EXPECT_GT(pushed.transform().position().x, 2.9f) << "it shoved the crate along";
}

TEST_F(Bodies, BadSettingsAreRefusedAndTheSimulationGoesOn) {
    GameObject& falling = crate("crate", {0, 5, 0});
    auto& body = *falling.getComponent<Rigidbody>();
    const float nan = std::nanf("");
    // Emptied here so that the count below covers only the refused calls.
    clearLog();
    EXPECT_FALSE(body.setMass(0));
    EXPECT_FALSE(body.setMass(nan));
    EXPECT_FALSE(body.setDrag(-1));
    EXPECT_FALSE(body.setVelocity({nan, 0, 0}));
    body.addForce({0, nan, 0});
    body.addExplosionForce(nan, {0, 0, 0}, 5);
    EXPECT_FALSE(falling.getComponent<BoxCollider>()->setSize({1, 0, 1}));
    EXPECT_FALSE(falling.getComponent<BoxCollider>()->setSize({1, Physics::kInfinity, 1}));
    falling.transform().setPosition({nan, 0, 0});
    // Nine bad calls, from setMass(0) to setPosition() with a NaN, and one line for each.
    EXPECT_EQ(logLines().size(), 9u) << logText();
    EXPECT_EQ(body.mass(), 1);
    runFrames(10);
    EXPECT_LT(falling.transform().position().y, 5) << "still falling";
    // A NaN that had got into the body would have spread to its position during these frames.
    EXPECT_TRUE(falling.transform().position().isFinite());
}

// Crates dropped in a heap, one of them blown apart halfway; where each ends up.
std::vector<Vector3> pileUp(Engine& engine) {
    World& world = engine.world();
    GameObject& floor = world.create("ground");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().setSize({40, 1, 40});
    std::vector<GameObject*> crates;
    // The crates start 1.1 apart in height, shifted and turned a little differently, so they knock
    // each other over. Crate 7 starts at (0.3, 8.7, 0.2), turned by 35 and 49 degrees.
    for (int i = 0; i < 12; ++i) {
        GameObject& object = world.create("crate");
        object.transform().setPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
        object.transform().setEulerAngles({5.0f * i, 7.0f * i, 0});
        object.addComponent<BoxCollider>();
        object.addComponent<Rigidbody>();
        crates.push_back(&object);
    }
    for (int frame = 0; frame < 200; ++frame) {
        // One second in, only crate 3 gets the blast.
        if (frame == 50) {
            crates[3]->getComponent<Rigidbody>()->addExplosionForce(300, {0, 0, 0}, 10, 1);
        }
        engine.runFrame(0.02);
    }
    std::vector<Vector3> ends;
    // Two entries a crate, in order of creation: position at 2 * i, angles at 2 * i + 1.
    for (GameObject* object : crates) {
        ends.push_back(object->transform().position());
        ends.push_back(object->transform().eulerAngles());
    }
    return ends;
}

TEST(Determinism, TheSameSceneSteppedTwiceEndsTheSame) {
    std::vector<Vector3> first;
    std::vector<Vector3> second;
    for (std::vector<Vector3>* run : {&first, &second}) {
        // The engine lives for one pass of the loop, so the second run starts with nothing left
        // from the first.
        Engine engine(std::filesystem::temp_directory_path());
        *run = pileUp(engine);
    }
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "value " << i;
    }
    // Entries 0 and 2 are the positions of the first two crates.
    EXPECT_NE(first[0], first[2]) << "the crates did move apart";
}

// Replaying a level loads its scene again in the same engine: it must play out as the first time did.
TEST_F(Bodies, TheSameSceneLoadedTwiceInOneEngineEndsTheSame) {
    // The objects array stays open here: the loop appends crates, each starting with a comma, and
    // writeScene() gets the closing brackets. Doubled braces in the format string come out as
    // single ones.
    std::string scene = R"({"objects": [{"id": "ground", "transform": {"position": [0, -0.5, 0]},
        "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
    for (int i = 0; i < 12; ++i) {
        scene += fmt::format(
            R"(, {{"id": "c{}", "tag": "crate", "transform": {{"position": [{}, {}, {}], "rotation": [{}, {}, 0]}},
            "components": [{{"type": "BoxCollider"}}, {{"type": "Rigidbody"}}]}})",
            i, 0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2), 5 * i, 7 * i);
    }
    writeScene("heap", scene + "]}");
    std::vector<Vector3> runs[2];
    for (std::vector<Vector3>& ends : runs) {
        // The second load happens with the first heap still in the engine, so anything it leaves
        // behind would show in the results.
        ASSERT_TRUE(scenes().loadNow("heap")) << logText();
        runFrames(200);
        for (GameObject* object : world().findAllWithTag("crate")) {
            ends.push_back(object->transform().position());
            ends.push_back(object->transform().eulerAngles());
        }
    }
    // Twelve crates with two values each. As the two runs must be equal, crates surviving the
    // reload would also show up here as extra entries.
    ASSERT_EQ(runs[0].size(), 24u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0][0], runs[0][2]) << "the crates did move apart";
}

}  // namespace
}  // namespace platform
