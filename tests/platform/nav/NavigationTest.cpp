/*
 * Builds scenes from colliders, turns them into a navigation mesh and checks how agents walk on
 * it, what path queries answer and what is logged. A NavMeshSurface asks for the mesh, but the
 * tests look for it only after a frame has run, through engine().navigation().mesh(), which is
 * null when none could be built. Agents get a destination, further frames of 1/60 s move them, and
 * the outcome is read from their transforms. Scenes come from code through the fixture's helpers
 * or from JSON scene files.
 */
#include <algorithm>
#include <cmath>

#include "platform/console/Console.h"
#include "platform/core/EngineFixture.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"

namespace platform {
namespace {

// Of these helpers only walk() runs frames. After yardWithWall() a test still has to run one
// itself before it asks for the mesh.
class Navigating : public testing::EngineFixture {
  protected:
    // The position is the centre of the box: a height of 1 at y = -0.5 puts the top at y = 0.
    GameObject& box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& object = world().create(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().setSize(size);
        return object;
    }

    // 20 by 20 units of ground (top at y = 0) with a wall 12 long across the middle, from z = -6 to 6.
    void yardWithWall() {
        box("ground", {0, -0.5f, 0}, {20, 1, 20});
        // The wall fills x from -0.5 to 0.5 and z from -6 to 6. The ground ends at z = -10 and 10,
        // so a strip 4 wide is left at either end to walk through.
        box("wall", {0, 1, 0}, {1, 2, 12});
        world().create("navigation").addComponent<NavMeshSurface>();
    }

    // The object is put in its place before the agent component is added, so the agent never
    // exists at another position.
    NavMeshAgent& agent(Vector3 at) {
        GameObject& object = world().create("hostage");
        object.transform().setPosition(at);
        return object.addComponent<NavMeshAgent>();
    }

    // Runs frames of 1/60 s; the largest |z| the agent's object reached. With the wall, it never goes
    // through.
    float walk(NavMeshAgent& walker, int frames, bool wall = false) {
        float widest = 0;
        for (int i = 0; i < frames; ++i) {
            engine().runFrame(1.0 / 60);
            const Vector3 at = walker.transform().position();
            widest = std::max(widest, std::abs(at.z));
            // The forbidden strip is widened by the agent's radius in x but not in z, which leaves
            // the agent free to turn close round the wall's end. With a radius of 0.4, |x| below
            // 0.9 fails while |z| is below 6. It has to be an EXPECT, as a gtest ASSERT cannot
            // return from a function with a float result.
            EXPECT_FALSE(wall && std::abs(at.x) < 0.5f + walker.radius() && std::abs(at.z) < 6)
                << "inside the wall at (" << at.x << ", " << at.z << ")";
        }
        return widest;
    }
};

TEST_F(Navigating, AnAgentWalksRoundAnObstacleAndStandsWithinItsStoppingDistance) {
    yardWithWall();
    NavMeshAgent& walker = agent({-6, 0, 0});
    walker.setStoppingDistance(1);
    runFrames(1);
    ASSERT_NE(engine().navigation().mesh(), nullptr) << logText();
    EXPECT_TRUE(walker.isOnNavMesh());

    ASSERT_TRUE(walker.setDestination({6, 0, 0}));
    EXPECT_TRUE(walker.hasPath());
    engine().runFrame(1.0 / 60);
    // The straight line is 12 long. Round the wall's corners at z = 6 it is at least 8.1 + 1 +
    // 8.1, about 17, so 12.5 tells the two apart even after one frame of walking.
    EXPECT_GT(walker.remainingDistance(), 12.5f) << "the way round is longer than the straight line";
    // 600 frames are 10 s, time enough to go round and come to rest.
    const float widest = walk(walker, 600, true);

    const Vector3 end = walker.transform().position();
    EXPECT_GT(widest, 6) << "it went round the end of the wall";
    // The target borrows the agent's own height, so only the distance along the ground counts; the
    // height has its own check below.
    EXPECT_LE(distance(end, {6, end.y, 0}), 1.0f) << "at (" << end.x << ", " << end.z << ")";
    EXPECT_GT(distance(end, {-6, end.y, 0}), 10.0f);
    EXPECT_NEAR(end.y, 0, 0.3f) << "on the ground";
    EXPECT_LE(walker.remainingDistance(), 1.0f);
    EXPECT_LT(walker.velocity().length(), 0.5f) << "it stands";
    // Arriving does not drop the path. It takes stop() to clear it, and the remaining distance
    // then reads 0.
    EXPECT_TRUE(walker.hasPath());

    walker.stop();
    EXPECT_FALSE(walker.hasPath());
    EXPECT_EQ(walker.remainingDistance(), 0);
}

TEST_F(Navigating, AnAgentFacesWhereItGoes) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40});
    world().create("navigation").addComponent<NavMeshSurface>();
    NavMeshAgent& walker = agent({0, 0, 0});
    // At 360 degrees a second a quarter turn takes 0.25 s, or 15 frames, well within the 60 that
    // are run.
    walker.setAngularSpeed(360);
    runFrames(1);
    ASSERT_TRUE(walker.setDestination({10, 0, 0}));
    walk(walker, 60);
    EXPECT_NEAR(walker.transform().eulerAngles().y, 90, 2) << "turned to face +x";
}

TEST_F(Navigating, WithoutAMeshAnAgentGoesStraight) {
    NavMeshAgent& walker = agent({0, 0, 0});
    walker.setStoppingDistance(0.5f);
    // No surface exists here, so the destination is accepted without a mesh to check it against.
    ASSERT_TRUE(walker.setDestination({0, 0, 10}));
    EXPECT_FALSE(walker.isOnNavMesh());
    for (int i = 0; i < 300; ++i) {
        engine().runFrame(1.0 / 60);
        EXPECT_NEAR(walker.transform().position().x, 0, 1e-4f) << "straight along z";
    }
    const Vector3 end = walker.transform().position();
    // With a stopping distance of 0.5 the agent should stand near z = 9.5. It may halt up to 0.3
    // short of that, but must not pass the goal at 10.
    EXPECT_GE(end.z, 9.5f - 0.3f);
    EXPECT_LE(end.z, 10);
    EXPECT_NEAR(walker.remainingDistance(), 10 - end.z, 1e-4f);
}

TEST_F(Navigating, ADestinationOffTheMeshIsRefusedAndTheAgentGoesOn) {
    yardWithWall();
    NavMeshAgent& walker = agent({-6, 0, 0});
    // The mesh has to exist before the destinations are set, since an agent without one also
    // accepts a goal with no ground under it.
    runFrames(1);
    ASSERT_TRUE(walker.setDestination({-6, 0, 8}));
    clearLog();
    EXPECT_FALSE(walker.setDestination({200, 0, 0}));
    EXPECT_FALSE(walker.setDestination({std::nanf(""), 0, 0}));
    // One line for the point far outside the yard and one for the NaN; the log was cleared just
    // before, so nothing else is counted.
    EXPECT_EQ(logLines().size(), 2u) << logText();
    EXPECT_NEAR(walker.destination().z, 8, 0.5f) << "the earlier destination stands";
    walk(walker, 300, true);
    EXPECT_NEAR(walker.transform().position().z, 8, 0.5f);
}

TEST_F(Navigating, BadMeshSettingsOrNothingToWalkOnGiveOneLineEach) {
    // There is no collider yet, so the surface finds nothing to build from and reports that once.
    world().create("navigation").addComponent<NavMeshSurface>();
    runFrames(1);
    EXPECT_EQ(engine().navigation().mesh(), nullptr);
    EXPECT_EQ(logLines().size(), 1u) << logText();

    clearLog();
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& surface = world().create("second").addComponent<NavMeshSurface>();
    surface.settings.cellSize = 0;
    NavMeshAgent& walker = agent({0, 0, 0});
    // The cell size was changed after the surface had been added. Switching it off and on makes it
    // ask again with the new value, and all of this together may still log just one line.
    surface.setEnabled(false);
    surface.setEnabled(true);
    runFrames(1);
    EXPECT_EQ(engine().navigation().mesh(), nullptr);
    EXPECT_EQ(logLines().size(), 1u) << logText();
    ASSERT_TRUE(walker.setDestination({0, 0, 3}));
    walk(walker, 120);
    EXPECT_NEAR(walker.transform().position().z, 3, 0.05f) << "it went straight";
}

TEST_F(Navigating, TheMeshSettingsAndAgentsComeFromTheSceneFile) {
    // The mask -513 has every bit set but bit 9 (512), which leaves out the crate's layer. The
    // crate is 30 wide on ground 20 wide, so in the mesh it would cut the yard in two. The broken
    // collider names vertex 7 of a single vertex; the scene must load and the mesh be built in
    // spite of it.
    writeScene("yard", R"({"objects": [
        {"id": "ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"id": "crate", "layer": 9, "transform": {"position": [0, 0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [30, 1, 1]}]},
        {"id": "broken", "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, 7]}]},
        {"id": "navigation", "components": [{"type": "NavMeshSurface", "layerMask": -513,
          "settings": {"cellSize": 0.25, "cellHeight": 0.1, "agentRadius": 0.4, "agentHeight": 1.8,
                       "agentClimb": 0.3, "agentSlope": 40}}]},
        {"id": "hostage", "transform": {"position": [0, 0, -5]},
         "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("yard")) << logText();
    runFrames(1);
    const NavMesh* mesh = engine().navigation().mesh();
    ASSERT_NE(mesh, nullptr) << logText();
    EXPECT_EQ(mesh->settings().agentRadius, 0.4f);
    auto* walker = world().findById("hostage")->getComponent<NavMeshAgent>();
    EXPECT_EQ(walker->speed(), 5);
    // The crate on layer 9 is left out of the mesh, so the way across it is straight.
    Console console(engine());
    EXPECT_EQ(console.execute("call NavMeshAgent@hostage.setDestination [0, 0, 5]")->text, "true");
    engine().runFrame(1.0 / 60);
    // From z = -5 to 5 is 10. At speed 5 one frame covers at most about 0.08, which the tolerance
    // takes in.
    EXPECT_NEAR(walker->remainingDistance(), 10, 0.3f);
    EXPECT_EQ(console.execute("call NavMeshAgent@hostage.hasPath")->text, "true");
    EXPECT_EQ(console.execute("get NavMeshAgent@hostage.speed")->text, "5");
    // A refused destination is still an answered call: the console replies with the method's
    // result as text.
    EXPECT_EQ(console.execute("call NavMeshAgent@hostage.setDestination [0, 0, 90]")->text, "false");
}

TEST_F(Navigating, AMeshColliderFloorIsWalkableFromTheFirstFrame) {
    // Two triangles make a floor 20 by 20 at y = 0. Their corners are ordered so that the cross
    // product of the edges points up: (20, 0, 20) x (20, 0, 0) = (0, 400, 0).
    writeScene("deck", R"({"objects": [
        {"id": "deck", "components": [{"type": "MeshCollider",
          "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]], "triangles": [0, 2, 1, 0, 3, 2]}]},
        {"id": "navigation", "components": [{"type": "NavMeshSurface"}]},
        {"id": "hostage", "transform": {"position": [0, 0, -5]}, "components": [{"type": "NavMeshAgent"}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("deck")) << logText();
    engine().runFrame(1.0 / 60);  // too short for a physics step: the mesh is built before any
    ASSERT_NE(engine().navigation().mesh(), nullptr) << logText();
    EXPECT_TRUE(world().findById("hostage")->getComponent<NavMeshAgent>()->isOnNavMesh());
}

// A yard split by a wall from side to side, with a second wall to walk round, and an island across a gap: the
// path query tells the ways that exist from those that end short.
TEST_F(Navigating, APathQueryFindsOnlyTheWaysThatExist) {
    box("ground", {0, -0.5f, 5}, {20, 1, 30});
    box("wall", {0, 1, 0}, {1, 2, 12});
    // This wall spans the full width of the ground at z from 7.5 to 8.5, so nothing beyond it can
    // be reached. The first wall can still be passed at both of its ends.
    box("split", {0, 1, 8}, {20, 2, 1});
    // The island starts at x = 27 and the ground ends at x = 10, a gap of 17.
    box("island", {30, -0.5f, 0}, {6, 1, 6});
    world().create("navigation").addComponent<NavMeshSurface>();
    runFrames(1);
    const NavMesh* mesh = engine().navigation().mesh();
    ASSERT_NE(mesh, nullptr) << logText();
    const Vector3 reach{1, 2, 1};
    struct Case {
        Vector3 from, to;
        bool connects;
        const char* what;
    };
    // Every query starts from the same point, so the goal alone decides the answer. The last row
    // pins down that a point connects to itself.
    for (const Case& c : {Case{{-6, 0, 0}, {6, 0, 0}, true, "round the end of the wall"},
                          Case{{-6, 0, 0}, {-6, 0, -8}, true, "along one side"},
                          Case{{-6, 0, 0}, {0, 0, 14}, false, "beyond the wall from side to side"},
                          Case{{-6, 0, 0}, {30, 0, 0}, false, "to the island across the gap"},
                          Case{{-6, 0, 0}, {0, 0, 40}, false, "to a point off the mesh"},
                          Case{{-6, 0, 0}, {-6, 0, 0}, true, "to where it starts"}}) {
        EXPECT_EQ(mesh->connects(c.from, c.to, reach), c.connects) << c.what;
    }
}

// The way's corners go round the wall's end and finish at the goal; a way that does not exist has none; the
// polygons' centres cover the yard on both sides of the wall and none lies in it.
TEST_F(Navigating, APathGoesRoundTheWallAndThePolygonsCoverTheYard) {
    yardWithWall();
    runFrames(1);
    const NavMesh* mesh = engine().navigation().mesh();
    ASSERT_NE(mesh, nullptr) << logText();
    const Vector3 reach{1, 2, 1};
    const std::vector<Vector3> way = mesh->path({-6, 0, 0}, {6, 0, 0}, reach);
    // A straight way would have two points, its start and its goal; a detour needs at least one
    // corner between them.
    ASSERT_GE(way.size(), 3u) << "straight through the wall";
    EXPECT_NEAR(way.front().x, -6, 0.5f);
    EXPECT_NEAR(way.back().x, 6, 0.5f);
    EXPECT_NEAR(way.back().z, 0, 0.5f);
    const bool roundTheEnd = std::ranges::any_of(way, [](Vector3 c) { return std::abs(c.z) >= 6; });
    EXPECT_TRUE(roundTheEnd);
    // No way gives an empty list, not a partial one that ends at the edge of the mesh.
    EXPECT_TRUE(mesh->path({-6, 0, 0}, {40, 0, 0}, reach).empty()) << "a goal off the mesh";

    const std::vector<Vector3> centres = mesh->polygonCentres();
    ASSERT_FALSE(centres.empty());
    // Without a centre on either side, the loop below could pass on a mesh that covers half the
    // yard.
    EXPECT_TRUE(std::ranges::any_of(centres, [](Vector3 c) { return c.x < -2; }));
    EXPECT_TRUE(std::ranges::any_of(centres, [](Vector3 c) { return c.x > 2; }));
    for (const Vector3 c : centres) {
        EXPECT_FALSE(std::abs(c.x) < 0.5f && std::abs(c.z) < 6) << "in the wall at " << c.x << ", " << c.z;
        EXPECT_LE(std::abs(c.x), 10.0f);
    }
}

}  // namespace
}  // namespace platform
