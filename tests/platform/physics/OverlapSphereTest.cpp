/*
 * Checks which colliders a sphere query returns, by setting shapes of each kind just inside or
 * just outside its surface. Names are compared as a whole list, so a missing, extra or reordered
 * collider fails the test. A refused query gives an empty result and a log line.
 */
#include "PhysicsFixture.h"

namespace platform {
namespace {

class OverlapSpheres : public testing::PhysicsFixture {};

TEST_F(OverlapSpheres, ReturnsEveryColliderTouchingItAndNoneBeyond) {
    // A sphere of radius 5 at the origin; each shape's nearest point is given.
    box("box in", {5.4f, 0, 0});        // nearest face at 4.9
    box("box out", {0, 5.6f, 0});       // nearest face at 5.1
    // Its centre is 5.66 away, so this one is found only if the test measures to the shape and not
    // to its centre.
    box("box corner in", {4, 4, 0});    // nearest edge at (3.5, 3.5): 4.95
    ball("ball in", {0, 0, -5.9f}, 1);  // 4.9
    ball("ball out", {0, 0, 6.1f}, 1);  // 5.1
    ball("ball on layer 13", {-3, 0, 0}, 1, 13);
    GameObject& capsule = world().create("capsule in");
    capsule.transform().setPosition({0, -6.4f, 0});  // upright, 3 high: its top reaches y = -4.9
    capsule.addComponent<CapsuleCollider>().setHeight(3);
    GameObject& floor = world().create("mesh in");
    auto& mesh = floor.addComponent<MeshCollider>();
    mesh.setVertices({{-20, -4.9f, -20}, {20, -4.9f, -20}, {0, -4.9f, 20}});
    mesh.setTriangles({0, 1, 2});
    GameObject& far = world().create("mesh out");
    auto& farMesh = far.addComponent<MeshCollider>();
    farMesh.setVertices({{-20, 5.1f, -20}, {20, 5.1f, -20}, {0, 5.1f, 20}});
    farMesh.setTriangles({0, 1, 2});
    // A mesh collider enters the world at the next step, so the query has to wait for one.
    runFrames(1);

    // The expected names stand in the order the objects were created.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 5)),
              (std::vector<std::string>{"box in", "box corner in", "ball in", "ball on layer 13",
                                        "capsule in", "mesh in"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 5, 1 << 13)),
              (std::vector<std::string>{"ball on layer 13"}));
    EXPECT_TRUE(Physics::overlapSphere({100, 100, 100}, 5).empty());
}

TEST_F(OverlapSpheres, RefusesANegativeRadius) {
    ball("ball", {0, 0, 0});
    clearLog();
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, -1).empty());
    EXPECT_EQ(logLines().size(), 1u) << logText();
    // A radius of zero is valid and asks what lies at a point, here inside the ball.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0).size(), 1u);
}

}  // namespace
}  // namespace platform
