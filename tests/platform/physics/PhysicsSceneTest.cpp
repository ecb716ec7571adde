/*
 * Loads physics scenes from JSON text and checks that what the file says reaches the simulation.
 * Each test writes a scene with writeScene(), loads it with loadNow(), and then looks at
 * transforms, queries, the log or console answers. Two kinds of bad data are told apart: a bad
 * size stops the load, while an unusable mesh is logged and left out as the rest runs on.
 */
#include "PhysicsFixture.h"
#include "platform/console/Console.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

class PhysicsScenes : public testing::PhysicsFixture {
  protected:
    // Gives the text of a reply whether the command worked or not; errors are recognised by how
    // the text begins.
    std::string answer(Console& console, std::string_view line) { return console.execute(line)->text; }
};

TEST_F(PhysicsScenes, CollidersAndBodiesComeFromTheSceneFileAndAnswerTheConsole) {
    writeScene("range", R"({"objects": [
        {"id": "ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "crate", "layer": 13, "transform": {"position": [0, 4, 0]},
         "components": [{"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1, 0.5, 1]},
                        {"type": "Rigidbody", "mass": 2, "drag": 0.5, "velocity": [0, -1, 0]}]},
        {"id": "zone", "transform": {"position": [6, 0, 0]},
         "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]},
        {"id": "pillar", "transform": {"position": [-6, 1, 0]},
         "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 2, "direction": 1}]},
        {"id": "ramp", "components": [{"type": "MeshCollider",
          "vertices": [[-2, 0, 5], [2, 0, 5], [0, 2, 8]], "triangles": [0, 1, 2]}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("range")) << logText();
    runFrames(100);

    GameObject* crate = find("crate");
    // The box is centred 0.25 above the pivot and is 0.5 high, so its bottom is level with the
    // pivot, which therefore comes to rest at y = 0.
    EXPECT_NEAR(crate->transform().position().y, 0, 0.05f) << "its box sits a quarter up from its pivot";
    // Bit 13 is the crate's layer, so the ground cannot answer this ray.
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0}, 20, 1 << 13);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), crate);
    EXPECT_EQ(hit->rigidbody.get(), crate->getComponent<Rigidbody>());
    // The small sphere lies wholly inside the zone, which is a trigger: overlap queries report
    // triggers too.
    EXPECT_EQ(names(Physics::overlapSphere({6, 1, 0}, 0.5f)), (std::vector<std::string>{"zone"}));
    EXPECT_TRUE(Physics::raycast({-6, 1, -5}, {0, 0, 1}, 10));
    // At x = 0, z = 6 the ramp is a third of the way up its slope, at y = 2/3, so the ray meets it
    // after about 4.33 units.
    EXPECT_TRUE(Physics::raycast({0, 5, 6}, {0, -1, 0}, 10));

    Console console(engine());
    EXPECT_EQ(answer(console, "get Rigidbody@crate.mass"), "2");
    EXPECT_EQ(answer(console, "get BoxCollider@crate.size"), "[1, 0.5, 1]");
    EXPECT_EQ(answer(console, "get SphereCollider@zone.isTrigger"), "true");
    // Only the start is compared, which leaves the wording of the message free to change.
    EXPECT_EQ(answer(console, "set Rigidbody@crate.mass -1").substr(0, 6), "error:");
    EXPECT_EQ(answer(console, "set Rigidbody@crate.velocity [0, 5, 0]"), "ok");
    // No frame may run between the two commands, as gravity and drag would change the velocity.
    EXPECT_EQ(answer(console, "get Rigidbody@crate.velocity"), "[0, 5, 0]");
}

TEST_F(PhysicsScenes, GravityAndIgnoredLayersComeFromTheSceneFile) {
    writeScene("moon", R"({"objects": [
        {"id": "settings", "components": [{"type": "PhysicsSettings", "gravity": [0, -1.62, 0],
          "ignoredLayers": [{"first": 9, "second": 10}, {"first": 11, "second": 11}]}]},
        {"id": "ground", "layer": 10, "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "ghost", "layer": 9, "transform": {"position": [0, 2, 0]},
         "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("moon")) << logText();
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -1.62f, 0}));
    // The file gives the pair as 9 and 10; asking the other way round shows that the order does
    // not matter.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(10, 9));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(11, 11));
    // Layer 9 ignores layer 10 but not itself, so listing a layer in one pair must not switch off
    // its other collisions.
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 9));
    runFrames(50);  // a second: 0.81 units down at the moon's pull, and on through the ground it ignores
    // The expected drop is 0.5 * 1.62 * 1 * 1 = 0.81. Moving in steps gives a slightly different
    // sum, about 0.83, which the tolerance allows.
    EXPECT_NEAR(find("ghost")->transform().position().y, 2 - 0.5f * 1.62f, 0.05f);
    runFrames(100);
    // A ball held up by the ground would have stayed at y = 0.5.
    EXPECT_LT(find("ghost")->transform().position().y, 0);
}

TEST_F(PhysicsScenes, ANonPositiveSizeInAFileIsOneLineAndTheSceneDoesNotStart) {
    writeScene("broken", R"({"objects": [
        {"id": "wall", "components": [{"type": "BoxCollider", "size": [2, 0, 2]}]}
    ]})");
    EXPECT_FALSE(scenes().loadNow("broken"));
    const std::string text = logText();
    // The log has to name both the file and the field, so that whoever wrote the scene can find
    // the mistake.
    EXPECT_NE(text.find("broken.json"), std::string::npos) << text;
    EXPECT_NE(text.find("size"), std::string::npos) << text;
    // A failed load must not leave some of its colliders behind.
    EXPECT_EQ(engine().physics().colliderCount(), 0u);
}

TEST_F(PhysicsScenes, AMeshWithoutTrianglesIsOneLineAndTheRestGoesOn) {
    // Two ways for a mesh to be unusable: "empty" has vertices but no triangles, and "stray" has a
    // triangle that refers to vertex 5 when there is only one vertex.
    writeScene("hollow", R"({"objects": [
        {"id": "floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "empty", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0]]}]},
        {"id": "stray", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, 5]}]},
        {"id": "ball", "transform": {"position": [0, 3, 0]},
         "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("hollow")) << logText();
    runFrames(100);
    // Counted after 100 steps, so a mesh that was tried and reported again at each step would fail
    // this.
    EXPECT_EQ(logLines().size(), 2u) << "one line each, once: " << logText();
    EXPECT_NEAR(find("ball")->transform().position().y, 0.5f, 0.05f) << "it landed on the floor";
    // Cast at x = 3, clear of the ball resting at x = 0.
    auto hit = Physics::raycast({3, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), find("floor")) << "the broken meshes are out of the world";
}

}  // namespace
}  // namespace platform
