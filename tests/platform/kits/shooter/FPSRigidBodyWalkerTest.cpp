/*
 * Sets a player capsule on box colliders, gives it move, look, sprint and crouch input through
 * FPSPlayer, and measures where FPSRigidBodyWalker has taken it after a number of fixed steps. The
 * speeds, heights and limits are written out in the scene, and the expected positions are worked
 * out from them. Input fields stay set until a test changes them, so a value given once acts on
 * each frame that follows. Tests with several cases destroy the player and the level between
 * loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/FPSRigidBodyWalker.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

// A player standing on flat ground whose top is at y = 0 (its centre 0.9 up, its feet on the ground), with
// its camera below it, and whatever else a test adds.
std::string scene(std::string_view extra, bool ground = true) {
    std::string objects = R"({"objects": [
        {"id": "player", "tag": "Player", "transform": {"position": [0, 0.9, 0]}, "components": [
            {"type": "FPSPlayer"}, {"type": "CapsuleCollider"}, {"type": "Rigidbody"},
            {"type": "FPSRigidBodyWalker", "walkSpeed": 4, "sprintSpeed": 7, "standingHeight": 1.8,
             "crouchHeight": 1.1, "radius": 0.4, "stepHeight": 0.35, "slopeLimit": 45, "eyeHeight": 1.6}]},
        {"id": "eye", "parent": "player", "components": [{"type": "Camera"}]})";
    if (ground) {
        objects += R"(, {"id": "ground", "transform": {"position": [0, -0.5, 0]},
            "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
    }
    // The extra text goes straight into the object list, so it must begin with a comma unless it
    // is empty.
    return objects + std::string(extra) + "]}";
}

class WalkerTest : public testing::ModelFixture {
  protected:
    void load(std::string_view extra, bool ground = true) {
        ASSERT_TRUE(loadScene(scene(extra, ground))) << logText();
        runFrames(1);
    }
    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    FPSRigidBodyWalker& walker() { return component<FPSRigidBodyWalker>("player"); }
    Vector3 position() { return object("player").transform().position(); }
    // Fixed steps of 0.02 s, one a frame.
    void walk(float seconds) { runFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

TEST_F(WalkerTest, ItWalksWhereItFacesAtTheSpeedOfItsGait) {
    struct Case {
        const char* name;
        float yaw;
        float moveX;
        float moveY;
        bool sprint;
        Vector3 travelled;  // in one second
    };
    // In the diagonal case the speed of 4 is shared between both axes: 4 / sqrt(2) = 2.828 each.
    // Input that was not limited would give 4 along each and travel about 5.66.
    for (const Case& c :
         {Case{"forward", 0, 0, 1, false, {0, 0, 4}}, Case{"turned right", 90, 0, 1, false, {4, 0, 0}},
          Case{"turned about", 180, 0, 1, false, {0, 0, -4}}, Case{"sideways", 0, 1, 0, false, {4, 0, 0}},
          Case{"sprinting", 0, 0, 1, true, {0, 0, 7}},
          Case{"a diagonal no faster", 0, 1, 1, false, {2.828f, 0, 2.828f}}}) {
        SCOPED_TRACE(c.name);
        load("");
        object("player").transform().setEulerAngles({0, c.yaw, 0});
        player().moveX = c.moveX;
        player().moveY = c.moveY;
        player().sprintHold = c.sprint;
        const Vector3 from = position();
        walk(1);
        const Vector3 moved = position() - from;
        EXPECT_NEAR(moved.x, c.travelled.x, 0.05f);
        EXPECT_NEAR(moved.y, 0, 1e-3f) << "it stays on the ground";
        EXPECT_NEAR(moved.z, c.travelled.z, 0.05f);
        EXPECT_TRUE(walker().grounded);
        // The next case loads another player and ground with the same ids.
        world().destroyImmediate(object("player"));
        world().destroyImmediate(object("ground"));
    }
}

TEST_F(WalkerTest, AWallStopsItAndItSlidesAlongIt) {
    // The wall's face is at z = 2.5.
    load(R"(, {"id": "wall", "transform": {"position": [0, 1, 3]},
        "components": [{"type": "BoxCollider", "size": [20, 2, 1]}]})");
    player().moveY = 1;
    walk(2);
    // With a radius of 0.4 the centre may come as far as z = 2.1. Together the two bounds hold it
    // between 2.05 and 2.101, neither inside the wall nor stopped well short of it.
    EXPECT_LT(position().z, 2.5f - 0.4f + 1e-3f) << "the capsule does not enter the wall";
    EXPECT_GT(position().z, 2.5f - 0.4f - 0.05f) << "it walks right up to it";

    player().moveX = 1;
    const float x = position().x;
    walk(0.5f);
    // Walking at a slant leaves 2.828 of the speed along the wall, about 1.4 units in half a
    // second; 1.2 allows for a small loss.
    EXPECT_GT(position().x - x, 1.2f) << "pressed into the wall at a slant it slides along it";
    EXPECT_LT(position().z, 2.5f - 0.4f + 1e-3f);
}

TEST_F(WalkerTest, ItClimbsAStepNoHigherThanItsStepHeight) {
    struct Case {
        float rise;
        bool climbs;
    };
    // The step height is 0.35, so 0.34 tests just below the limit. Each box is centred at half its
    // rise, which puts its underside at y = 0 and its top at the rise.
    for (const Case& c : {Case{0.2f, true}, Case{0.34f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.rise);
        // The step starts at z = 1.5.
        load(R"(, {"id": "step", "transform": {"position": [0, )" + std::to_string(c.rise / 2) +
             R"(, 5]}, "components": [{"type": "BoxCollider", "size": [20, )" + std::to_string(c.rise) +
             R"(, 7]}]})");
        player().moveY = 1;
        // At a speed of 4 this is enough for 6 units, which ends on top of the step, since it runs
        // from z = 1.5 to 8.5.
        walk(1.5f);
        if (c.climbs) {
            EXPECT_GT(position().z, 4);
            EXPECT_NEAR(position().y, 0.9f + c.rise, 1e-3f) << "its feet are on the step";
            EXPECT_TRUE(walker().grounded);
        } else {
            EXPECT_LT(position().z, 1.5f - 0.4f + 1e-3f) << "too high: a wall";
            EXPECT_NEAR(position().y, 0.9f, 1e-3f);
        }
        for (const char* id : {"player", "ground", "step"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(WalkerTest, ItWalksUpSlopesUpToItsLimit) {
    struct Case {
        float angle;
        bool climbs;
    };
    // One angle on each side of the slope limit of 45.
    for (const Case& c : {Case{20, true}, Case{60, false}}) {
        SCOPED_TRACE(c.angle);
        // A long plank tilted about x, its low end buried in the ground ahead of the player.
        load(R"(, {"id": "ramp", "transform": {"position": [0, 0, 3], "rotation": [)" +
             std::to_string(-c.angle) +
             R"(, 0, 0]}, "components": [{"type": "BoxCollider", "size": [10, 0.2, 20]}]})");
        // This guards the sign of the rotation: a surface that rises towards +z has its up vector
        // leaning back towards -z. Tilted the other way, the plank would not test climbing at all.
        ASSERT_LT(object("ramp").transform().up().z, 0) << "the plank rises ahead";
        player().moveY = 1;
        walk(2);
        if (c.climbs) {
            EXPECT_GT(position().y, 0.9f + 1) << "it has walked up it";
            EXPECT_TRUE(walker().grounded);
        } else {
            // The step height of 0.35 plus a hundredth: the walker may get onto the foot of the
            // plank as onto a step, but no further.
            EXPECT_LT(position().y, 0.9f + 0.36f) << "too steep: no higher than a step";
        }
        for (const char* id : {"player", "ground", "ramp"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(WalkerTest, WithNothingUnderItItFallsUnderGravityAndLands) {
    // A floor 3 below the feet.
    load(R"(, {"id": "floor", "transform": {"position": [0, -3.5, 0]},
        "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})",
         false);
    walk(0.5f);
    // 25 steps of 0.02 s under 9.81: v grows each step before it moves the body.
    const float drop = 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
    // The steps add up to 1 + 2 + ... + 25 = 325, so the drop is about 1.275. The smooth formula g
    // * t * t / 2 gives 1.226, which is outside the tolerance, so the order of updating speed and
    // position matters here.
    EXPECT_NEAR(0.9f - position().y, drop, 0.02f);
    EXPECT_FALSE(walker().grounded);
    EXPECT_LT(walker().verticalSpeed, -4.5f);
    walk(1);
    // The floor's top is at y = -3, so the body's centre must come to rest at -2.1.
    EXPECT_NEAR(position().y, -3 + 0.9f, 1e-3f) << "on the floor, not in it";
    EXPECT_TRUE(walker().grounded);
    // The speed is set back to exactly 0 on landing; if it were kept, the next fall would start
    // with it.
    EXPECT_EQ(walker().verticalSpeed, 0);
}

TEST_F(WalkerTest, LookTurnsTheBodyAndTiltsTheCameraWithinItsLimits) {
    load("");
    const Transform& eye = object("eye").transform();
    // Eye height is measured from the feet, while the camera's local position is measured from the
    // body's centre, 0.9 higher.
    EXPECT_NEAR(eye.localPosition().y, 1.6f - 0.9f, 1e-5f) << "the camera is at eye height";
    player().lookX = 90;
    player().lookY = 30;
    runFrames(1);
    // Look input is a turn for the frame, so it is set back to 0; the extra frame shows that the
    // angles hold without it.
    player().lookX = 0;
    player().lookY = 0;
    runFrames(1);
    EXPECT_NEAR(object("player").transform().eulerAngles().y, 90, 1e-3f) << "yaw on the body";
    EXPECT_NEAR(walker().pitch, -30, 1e-4f) << "looking up";
    EXPECT_NEAR(object("player").transform().eulerAngles().x, 0, 1e-3f) << "the body stays upright";
    // The forward vector's height is the sine of the angle: sin 30 = 0.5. Looking up is a negative
    // pitch, hence the -30 above.
    EXPECT_NEAR(eye.forward().y, 0.5f, 1e-4f) << "the camera looks 30 degrees up";

    // Far more than the range in either direction, so the pitch must stop at exactly 80 each way.
    player().lookY = 1000;
    runFrames(1);
    EXPECT_EQ(walker().pitch, -80);
    player().lookY = -5000;
    runFrames(1);
    EXPECT_EQ(walker().pitch, 80);
}

TEST_F(WalkerTest, CrouchingLowersCapsuleAndCameraAndALowCeilingKeepsItDown) {
    // A ceiling 1.5 above the ground, from z = 2 on.
    load(R"(, {"id": "ceiling", "transform": {"position": [0, 2, 5]},
        "components": [{"type": "BoxCollider", "size": [20, 1, 6]}]})");
    // The ceiling's underside is at 1.5, between the crouched height of 1.1 and the standing
    // height of 1.8, so the player fits under it only when crouched.
    player().crouchHold = true;
    runFrames(1);
    EXPECT_TRUE(walker().crouched);
    EXPECT_NEAR(component<CapsuleCollider>("player").height(), 1.1f, 1e-5f);
    // The camera goes down by as much as the capsule loses in height, 1.8 - 1.1 = 0.7, which
    // brings it level with the body's centre.
    EXPECT_NEAR(object("eye").transform().localPosition().y, 1.6f - 0.9f - 0.7f, 1e-5f);
    player().moveY = 1;
    walk(1);
    EXPECT_NEAR(position().z, 2, 0.05f) << "crouched at 2 m/s";
    // The body's position stays at 0.9 although the capsule is shorter; the capsule has to be
    // lowered within the body, or its feet would hang above the ground.
    EXPECT_NEAR(position().y, 0.9f, 1e-3f) << "the feet stay on the ground";

    player().moveY = 0;
    player().crouchHold = false;
    runFrames(2);
    // Letting go of crouch is not enough: the walker must check for room above first and keep
    // trying, since it stands up later without a new press.
    EXPECT_TRUE(walker().crouched) << "no room to stand under the ceiling";
    player().moveY = -1;
    walk(1);
    runFrames(1);
    EXPECT_FALSE(walker().crouched) << "out from under it, it stands";
    EXPECT_NEAR(component<CapsuleCollider>("player").height(), 1.8f, 1e-5f);
}

TEST_F(WalkerTest, ADeadPlayerNeitherWalksNorTurns) {
    load("");
    player().ApplyDamage(1000);
    // The input is given after the death, so it is not enough that dying clears the fields once;
    // the walker must ignore what arrives later.
    player().moveY = 1;
    player().lookX = 45;
    const Vector3 from = position();
    walk(0.5f);
    EXPECT_LT(distance(position(), from), 1e-4f);
    EXPECT_NEAR(object("player").transform().eulerAngles().y, 0, 1e-3f);
}

}  // namespace
}  // namespace platform
