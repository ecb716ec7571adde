/*
 * Checks ray queries: which collider is hit, at what distance and with which normal, and which
 * rays are refused. Most tests place unit boxes or balls along z and cast from the origin, so a
 * hit lies at the object's z less half its depth. raycast() gives the nearest hit or none, and
 * raycastAll() gives them sorted by distance. Layer masks decide what a ray can see, with one bit
 * for each layer.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace platform {
namespace {

class Raycasts : public testing::PhysicsFixture {};

TEST_F(Raycasts, HitsTheNearestColliderOnItsMask) {
    box("near", {0, 0, 5}, Vector3::one(), 8);
    box("far", {0, 0, 10});
    // Its nearest face is also 4.5 away, so only the ray's direction rules it out.
    box("behind", {0, 0, -5});

    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get()->name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);

    // Layer 8 left out of the mask: the ray goes through to the next one.
    auto through = Physics::raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~(1 << 8));
    ASSERT_TRUE(through);
    EXPECT_EQ(through->gameObject.get()->name(), "far");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, 0));
}

TEST_F(Raycasts, MissesBeyondItsLength) {
    box("wall", {0, 0, 5});
    // The face is at 4.5, so these two lengths end just before and just behind it.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
}

TEST_F(Raycasts, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    box("ignored", {0, 0, 5}, Vector3::one(), Physics::kIgnoreRaycastLayer);
    box("seen", {0, 0, 8});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get()->name(), "seen");
    auto all = Physics::raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->gameObject.get()->name(), "ignored");
}

TEST_F(Raycasts, AllHitsComeNearestFirst) {
    // Created out of order, so a list in creation order would read c, a, b and fail.
    box("c", {0, 0, 9});
    box("a", {0, 0, 3});
    ball("b", {0, 0, 6});
    box("aside", {4, 0, 6});
    std::vector<std::string> order;
    // The direction has length 2: it need not be a unit vector.
    for (const RaycastHit& hit : Physics::raycastAll({0, 0, 0}, {0, 0, 2})) {
        order.push_back(hit.gameObject.get()->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Raycasts, ARayStartingInsideAColliderDoesNotHitIt) {
    // The box reaches from -2 to 2 on each axis. The ray starts inside and must not report the far
    // wall at z = 2 as it leaves.
    box("around", {0, 0, 0}, {4, 4, 4});
    ball("ahead", {0, 0, 6});
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get()->name(), "ahead");
}

// Each shape, straight ahead along z and turned or scaled: where the ray meets its surface.
struct ShapeCase {
    const char* what;
    float offset;  // of the ray across, from the shape's centre
    float distance;
    Vector3 normal;
};

TEST_F(Raycasts, MeetsEachShapeOnItsSurface) {
    // A box turned 45 degrees about y: its edge points at the ray.
    GameObject& turned = box("turned", {0, 0, 10}, {2, 2, 2});
    turned.transform().setEulerAngles({0, 45, 0});
    // A ball scaled by 2: radius 1.
    GameObject& scaled = ball("scaled", {5, 0, 10}, 0.5f);
    scaled.transform().setLocalScale({2, 2, 2});
    // A capsule lying along x, radius 0.5.
    GameObject& capsule = world().create("capsule");
    capsule.transform().setPosition({10, 0, 10});
    auto& shape = capsule.addComponent<CapsuleCollider>();
    shape.setDirection(0);
    shape.setHeight(4);
    // One triangle facing the ray, offset by its collider's centre.
    GameObject& mesh = world().create("mesh");
    mesh.transform().setPosition({15, 0, 10});
    auto& triangle = mesh.addComponent<MeshCollider>();
    triangle.setVertices({{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}});
    triangle.setTriangles({0, 1, 2});
    EXPECT_FALSE(Physics::raycast({15, 0, 0}, {0, 0, 1})) << "a mesh is built at the next step";
    // The one step that puts the mesh into the world; the table below needs it.
    runFrames(1);
    // Between setVertices() and setTriangles() the mesh is incomplete. The check for usable data
    // waits for the step, so filling it in with two calls logs nothing.
    EXPECT_TRUE(logLines().empty()) << "a mesh filled in call by call is judged whole: " << logText();

    // The turned box has its edge sqrt(2) in front of its centre. The rays pass 0.1 to either side
    // of it, since the normal on the edge itself is not well defined. The faces slope at 45
    // degrees, so 0.1 across is also 0.1 further: 10 - 1.414 + 0.1 = 8.686.
    const ShapeCase cases[] = {
        {"turned", -0.1f, 10 - std::sqrt(2.0f) + 0.1f, {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"turned", 0.1f, 10 - std::sqrt(2.0f) + 0.1f, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"scaled", 0, 9, {0, 0, -1}},
        {"capsule", 0, 9.5f, {0, 0, -1}},
        {"mesh", 0, 10, {0, 0, -1}},
    };
    for (const ShapeCase& c : cases) {
        const float x = world().findByName(c.what)->transform().position().x + c.offset;
        auto hit = Physics::raycast({x, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->gameObject.get()->name(), c.what);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f) << c.what;
    }
    // Along its axis, the ray meets the capsule's cap, which ends 2 units from its centre.
    auto capHit = Physics::raycast({7, 0, 10}, {1, 0, 0});
    ASSERT_TRUE(capHit);
    EXPECT_EQ(capHit->gameObject.get()->name(), "capsule");
    EXPECT_NEAR(capHit->distance, 1, 1e-3f);
}

TEST_F(Raycasts, RefusesARayThatIsNotARay) {
    box("wall", {0, 0, 5});
    // Three refused rays follow: one with no direction, one with a NaN origin and one with a NaN
    // direction. Each gives no hit and one log line.
    clearLog();
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, nan, 1}).empty());
    EXPECT_EQ(logLines().size(), 3u) << logText();
    // A good ray afterwards shows that the refused ones left the world usable.
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1})) << "the world goes on";
}

}  // namespace
}  // namespace platform
