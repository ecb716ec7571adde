/*
 * Checks how scene objects become mesh instances, and how meshes enter the library those instances
 * are drawn from. Tests of the list follow one path: build objects from JSON or in code, call
 * gather with the eye's position, then read the batches back by mesh index, solid and see-through
 * apart. A gather reads the scene as it stands, so a test that changes an object gathers again
 * before it looks. The last two tests leave the scene aside and check mesh data: what the library
 * refuses, and that the built-in shapes have unit extents and outward faces.
 */
#include "platform/render/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class RenderListTest : public testing::ModelFixture {
  protected:
    // The one instance gathered for the mesh.
    const MeshInstance& only(int mesh) {
        // A failed EXPECT lets the function go on, which it must, as ASSERT cannot be used where a
        // value is returned. The static empty instance gives the reference something that outlives
        // the call when the batch is empty. Callers read the result before they gather again.
        const auto batch = list_.solid(static_cast<std::size_t>(mesh));
        EXPECT_EQ(batch.size(), 1u);
        static const MeshInstance none{};
        return batch.empty() ? none : batch.front();
    }

    static Vector3 scaleOf(const MeshInstance& instance) {
        return {instance.scale[0], instance.scale[1], instance.scale[2]};
    }
    static Vector3 positionOf(const MeshInstance& instance) {
        return {instance.position[0], instance.position[1], instance.position[2]};
    }

    RenderList list_;
};

// Compares each component with an absolute tolerance of 1e-4, so that rounding from turns and
// scales passes. The text names the failing quantity, since the line gtest reports is this
// helper's own.
void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Each case leaves the renderer's size out, so it has to come from the first collider or from the
// shape's default. A sphere of radius 0.75 gives a diameter of 1.5. In the third case the box
// collider comes first, so the sphere takes 1 and not 2 * 3 = 6. With no collider a box is 1 each
// way and a plane 10 by 10. The object stands at x = 10, so a collider centre of (0, 1, 0) puts
// the instance at (10, 1, 0).
TEST_F(RenderListTest, AZeroSizeTakesTheCollidersSizeAndCentre) {
    struct Case {
        const char* collider;
        const char* shape;
        int mesh;
        Vector3 scale;
        Vector3 position;
    };
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [2, 3, 4], "center": [0, 1, 0]})",
         "box",
         MeshLibrary::kBox,
         {2, 3, 4},
         {10, 1, 0}},
        {R"({"type": "SphereCollider", "radius": 0.75})",
         "sphere",
         MeshLibrary::kSphere,
         {1.5f, 1.5f, 1.5f},
         {10, 0, 0}},
        {R"({"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "SphereCollider", "radius": 3})",
         "sphere",
         MeshLibrary::kSphere,
         {1, 1, 1},
         {10, 0, 0}},
        {"", "box", MeshLibrary::kBox, {1, 1, 1}, {10, 0, 0}},
        {"", "plane", MeshLibrary::kPlane, {10, 1, 10}, {10, 0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collider);
        const std::string id = "thing" + std::to_string(n++);
        // Without a collider there must be no comma at the head of the components array, which
        // would be broken JSON.
        const std::string comma = *c.collider != 0 ? ", " : "";
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": ")" + id + R"(", "transform": {"position": [10, 0, 0]},
            "components": [)" +
                              c.collider + comma + R"({"type": "MeshRenderer", "shape": ")" + c.shape +
                              R"("}]}]})"))
            << logText();
        list_.gather({});
        const MeshInstance& instance = only(c.mesh);
        expectNear(scaleOf(instance), c.scale, "scale");
        expectNear(positionOf(instance), c.position, "position");
        // The second and third cases both gather spheres; an object left over would give only()
        // two instances.
        world().destroyImmediate(object(id));
    }
}

// The height takes in both round ends: 3 less two radii of 0.5 leaves a side of 2, which the scale
// of 2 makes 4. The balls are 2 * 0.5 * 2 = 2 across, as wide as the cylinder. Direction 2 is the
// z axis, so the ball centres lie at z = -2 and z = 2, at the object's height of 5.
TEST_F(RenderListTest, ACapsuleIsACylinderBetweenTwoBallsAlongItsCollidersAxis) {
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "soldier", "transform": {"position": [0, 5, 0], "scale": [2, 2, 2]},
        "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 2},
                       {"type": "MeshRenderer", "shape": "capsule"}]}]})"))
        << logText();
    list_.gather({});
    // The length stays on the cylinder's own y whatever the collider's direction; the turn onto z
    // belongs to the rotation, not the scale.
    expectNear(scaleOf(only(MeshLibrary::kCylinder)), {2, 4, 2}, "the side between the balls, scaled");
    const auto balls = list_.solid(MeshLibrary::kSphere);
    ASSERT_EQ(balls.size(), 2u);
    expectNear(scaleOf(balls[0]), {2, 2, 2}, "a ball");
    // The balls' centres lie a half side from the middle, along z.
    const Vector3 between = positionOf(balls[0]) - positionOf(balls[1]);
    // Which ball comes first is left open, so the distance along z is taken without its sign.
    expectNear({between.x, between.y, std::abs(between.z)}, {0, 0, 4}, "from one ball to the other");
    expectNear((positionOf(balls[0]) + positionOf(balls[1])) * 0.5f, {0, 5, 0}, "around the object");
}

// When two sides match, the third gives the length: 0.16, 0.16, 0.7 lies along z and has 0.7 as
// its own y scale. In the last case no two sides are equal, and the cylinder stays upright with
// its size unchanged.
TEST_F(RenderListTest, ARoundShapeLiesAlongTheSideOfItsSizeThatStandsApart) {
    struct Case {
        Vector3 size;
        Vector3 axis;
        Vector3 ownScale;  // across, along, across
    };
    const Case cases[] = {{{0.16f, 0.16f, 0.7f}, Vector3::forward(), {0.16f, 0.7f, 0.16f}},
                          {{2, 0.2f, 2}, Vector3::up(), {2, 0.2f, 2}},
                          {{3, 1, 1}, Vector3::right(), {1, 3, 1}},
                          {{1, 2, 3}, Vector3::up(), {1, 2, 3}}};
    auto& rocket = world().create("rocket").addComponent<MeshRenderer>();
    rocket.shape = "cylinder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.z);
        rocket.size = c.size;
        // One renderer serves all the cases, so gather has to read the changed size afresh each
        // time.
        list_.gather({});
        const MeshInstance& instance = only(MeshLibrary::kCylinder);
        expectNear(scaleOf(instance), c.ownScale, "scale in the shape's own axes");
        const Quaternion turn{instance.rotation[0], instance.rotation[1], instance.rotation[2],
                              instance.rotation[3]};
        const Vector3 along = turn * Vector3::up();
        // A cylinder looks the same from both ends, so its up axis may turn onto the expected axis
        // or its opposite; the dot product is then near 1 or -1.
        EXPECT_NEAR(std::abs(along.dot(c.axis)), 1, 1e-5f);
    }
}

// The parent's scale of 2 doubles the crate's size and also its offset. The offset (1, 0, 0)
// becomes (2, 0, 0), the quarter turn makes it (0, 0, -2), and the base at (1, 2, 3) brings it to
// (1, 2, 1).
TEST_F(RenderListTest, TheObjectsPoseAndScaleCarryTheSize) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "base", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
        {"id": "crate", "parent": "base", "transform": {"position": [1, 0, 0]},
         "components": [{"type": "MeshRenderer", "size": [1, 2, 3], "color": [1, 0, 0, 1]}]}]})"))
        << logText();
    list_.gather({});
    const MeshInstance& crate = only(MeshLibrary::kBox);
    expectNear(scaleOf(crate), {2, 4, 6}, "scale");
    expectNear(positionOf(crate), {1, 2, 1}, "turned a quarter about y, a local +x goes to world -z");
    EXPECT_EQ(crate.color[0], 1);
}

// Each renderer but the first is kept out for a reason of its own: an inactive parent, a disabled
// component, an alpha of 0, or an inactive object. Lifting three of these adds two boxes and the
// line; the faded box stays out.
TEST_F(RenderListTest, OnlyLiveRenderersAreGatheredAndFadedOnesNot) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "shown", "components": [{"type": "MeshRenderer"}]},
        {"id": "hiddenParent", "active": false},
        {"id": "child", "parent": "hiddenParent", "components": [{"type": "MeshRenderer"}]},
        {"id": "switchedOff", "components": [{"type": "MeshRenderer", "enabled": false}]},
        {"id": "faded", "components": [{"type": "MeshRenderer", "color": [1, 1, 1, 0]}]},
        {"id": "line", "active": false, "components": [{"type": "LineRenderer"}]}]})"))
        << logText();
    list_.gather({});
    EXPECT_EQ(list_.instanceCount(), 1u);
    object("hiddenParent").setActive(true);
    component<MeshRenderer>("switchedOff").setEnabled(true);
    object("line").setActive(true);
    list_.gather({});
    EXPECT_EQ(list_.solid(MeshLibrary::kBox).size(), 3u);
    EXPECT_EQ(list_.lines().size(), 1u);
    // A frame runs between destroy and the gather so that the removal has taken effect; child and
    // switchedOff are the two that remain.
    world().destroy(object("shown"));
    runFrames(1);
    list_.gather({});
    EXPECT_EQ(list_.solid(MeshLibrary::kBox).size(), 2u) << "a destroyed object's renderer is gone";
}

// The scene lists z = 2, 9, 5, so neither the order of creation nor its reverse passes for sorted.
// Blending needs the farther copy drawn first. From the origin that gives 9, 5, 2; from z = 20 the
// distances are 18, 11 and 15, so the box at z = 2 leads.
TEST_F(RenderListTest, SeeThroughCopiesAreSortedFarToNear) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "near", "transform": {"position": [0, 0, 2]}, "components": [{"type": "MeshRenderer", "color": [1, 0, 0, 0.5]}]},
        {"id": "far", "transform": {"position": [0, 0, 9]}, "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 0.5]}]},
        {"id": "middle", "transform": {"position": [0, 0, 5]}, "components": [{"type": "MeshRenderer", "color": [0, 0, 1, 0.5]}]}]})"))
        << logText();
    list_.gather({});
    const auto batch = list_.seeThrough(MeshLibrary::kBox);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(list_.solid(MeshLibrary::kBox).size(), 0u);
    EXPECT_EQ(batch[0].position[2], 9);
    EXPECT_EQ(batch[1].position[2], 5);
    EXPECT_EQ(batch[2].position[2], 2);
    list_.gather({0, 0, 20});
    EXPECT_EQ(list_.seeThrough(MeshLibrary::kBox)[0].position[2], 2) << "seen from the other side";
}

// Ordered comparisons with NaN are false, so a check such as size <= 0 would let it through. The
// first round spoils the size and the width; the second mends both before it spoils a colour
// channel and an end point, so that neither round hides behind the other.
TEST_F(RenderListTest, ValuesThatAreNotNumbersLeaveTheShapeOut) {
    auto& renderer = world().create("crate").addComponent<MeshRenderer>();
    auto& line = world().create("tracer").addComponent<LineRenderer>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    renderer.size = {nan, 1, 1};
    line.width = nan;
    list_.gather({});
    EXPECT_EQ(list_.instanceCount(), 0u);
    renderer.size = {1, 1, 1};
    renderer.color.g = nan;
    line.width = 0.1f;
    line.end.x = nan;
    list_.gather({});
    EXPECT_EQ(list_.instanceCount(), 0u);
}

// The first two gathers fall back to the box and log the name once between them. The third finds
// the new mesh although the renderer was not touched, so a failed lookup must not be settled for
// good.
TEST_F(RenderListTest, AnUnknownMeshIsReportedOnceAndDrawsAsABoxUntilAMeshOfThatNameIsAdded) {
    auto& renderer = world().create("heli").addComponent<MeshRenderer>();
    renderer.shape = "attackHelicopterBody";
    list_.gather({});
    list_.gather({});
    EXPECT_EQ(list_.solid(MeshLibrary::kBox).size(), 1u);
    EXPECT_EQ(logged("attackHelicopterBody"), 1u) << logText();
    // add returns the index that solid takes, or -1 when it refuses the mesh.
    const int added = MeshLibrary::instance().add("attackHelicopterBody", ShapeMesh::sphere(4, 6));
    ASSERT_GE(added, 0) << logText();
    list_.gather({});
    EXPECT_EQ(list_.solid(MeshLibrary::kBox).size(), 0u);
    EXPECT_EQ(list_.solid(static_cast<std::size_t>(added)).size(), 1u);
}

// Each bad mesh has one defect: an index of 99 past the plane's last vertex, a vertex at infinite
// height, or a count of indices that 3 does not divide. The name "capsule" is refused like "box",
// though a capsule is drawn from a cylinder and two balls.
TEST_F(RenderListTest, MeshesThatCannotBeDrawnAreRefused) {
    ShapeMesh outOfRange = ShapeMesh::plane();
    outOfRange.indices.back() = 99;
    ShapeMesh notFinite = ShapeMesh::box();
    notFinite.vertices[3].position.y = std::numeric_limits<float>::infinity();
    ShapeMesh broken = ShapeMesh::box();
    broken.indices.pop_back();
    struct Case {
        std::string name;
        ShapeMesh mesh;
        const char* why;
    };
    Case cases[] = {
        {"capsule", ShapeMesh::box(), "a shape's name"}, {"box", ShapeMesh::box(), "a shape's name"},
        {"empty", ShapeMesh{}, "no whole triangles"},    {"broken", broken, "no whole triangles"},
        {"outOfRange", outOfRange, "index 99"},          {"notFinite", notFinite, "not finite"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh is moved out of its case, which is why neither the array nor the loop variable
        // is const.
        EXPECT_EQ(MeshLibrary::instance().add(c.name, std::move(c.mesh)), -1);
        EXPECT_EQ(logged(c.why), 1u) << logText();
        // Two of the reasons occur in two cases each, so the log must be empty again before the
        // next count of 1.
        clearLog();
    }
}

// An instance's scale equals the size in world units only if the mesh itself is one unit wide,
// hence the extents checked here.
TEST(ShapeMeshTest, EveryShapeFitsTheUnitCubeAndWindsOutward) {
    struct Case {
        const char* name;
        ShapeMesh mesh;
    };
    const Case cases[] = {{"box", ShapeMesh::box()},
                          {"sphere", ShapeMesh::sphere()},
                          {"cylinder", ShapeMesh::cylinder()},
                          {"plane", ShapeMesh::plane()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds start inside out, so a mesh without vertices would measure -2 and fail.
        Vector3 low{1, 1, 1};
        Vector3 high{-1, -1, -1};
        for (const auto& vertex : c.mesh.vertices) {
            low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y),
                   std::min(low.z, vertex.position.z)};
            high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y),
                    std::max(high.z, vertex.position.z)};
            EXPECT_NEAR(vertex.normal.length(), 1, 1e-5f);
        }
        EXPECT_NEAR(high.x - low.x, 1, 1e-5f);
        EXPECT_NEAR(high.z - low.z, 1, 1e-5f);
        // The name is compared as std::string because two const char pointers would compare
        // addresses instead of text.
        EXPECT_NEAR(high.y - low.y, c.name == std::string("plane") ? 0 : 1, 1e-5f);
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        // See-through shapes show only their near side, so a face wound inward would vanish.
        for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            const auto& a = c.mesh.vertices[c.mesh.indices[i]];
            const auto& b = c.mesh.vertices[c.mesh.indices[i + 1]];
            const auto& d = c.mesh.vertices[c.mesh.indices[i + 2]];
            // The cross product's length is twice the triangle's area. It is checked before the
            // direction, because a triangle without area faces nowhere.
            const Vector3 facing = (b.position - a.position).cross(d.position - a.position);
            ASSERT_GT(facing.length(), 1e-6f) << "triangle " << i / 3 << " has no area";
            // On a curved shape the three normals differ, so their sum stands for the outward side
            // of the triangle.
            ASSERT_GT(facing.dot(a.normal + b.normal + d.normal), 0) << "triangle " << i / 3 << " faces in";
        }
    }
}

}  // namespace
}  // namespace platform
