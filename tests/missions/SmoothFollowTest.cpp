/*
 * Loads a camera whose SmoothFollow points at a target, moves or turns the target, and samples the
 * camera as frames run. Each motion is checked twice: after a few frames, when the camera must be
 * only partway, and after some hundreds, when it must have settled. The camera starts at its
 * resting place, 10 behind and 5 above the target, so what moves it afterwards is the target.
 */
#include <cmath>

#include "frontend/FrontendFixture.h"
#include "missions/SmoothFollow.h"

using namespace platform;

namespace {

class SmoothFollowTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "target", "transform": {"position": [0, 1, 0]}},
            {"id": "camera", "transform": {"position": [0, 6, -10]},
                "components": [{"type": "SmoothFollow", "target": "target"}]}]})"))
            << logText();
        runFrames(1);
    }
    Transform& camera() { return object("camera").transform(); }
    Transform& target() { return object("target").transform(); }
    float cameraYaw() { return camera().eulerAngles().y; }
};

TEST_F(SmoothFollowTest, FollowsATurnOverSeveralFramesAndEndsBehindAndAboveLookingAtIt) {
    EXPECT_LT(distance(camera().position(), {0, 6, -10}), 1e-3f) << "already where it belongs";
    target().setEulerAngles({0, 90, 0});
    runFrames(1);
    EXPECT_GT(cameraYaw(), 1);
    EXPECT_LT(cameraYaw(), 20) << "eases into the turn";
    runFrames(5);
    const float partway = cameraYaw();
    EXPECT_LT(partway, 85);

    runFrames(300);
    EXPECT_NEAR(cameraYaw(), 90, 0.1f);
    // The target stands at (0, 1, 0) facing +x after the quarter turn, so 10 behind it is x = -10,
    // and 5 above its height of 1 is y = 6.
    EXPECT_LT(distance(camera().position(), {-10, 6, 0}), 0.05f) << "distance behind, height above";
    const Vector3 toTarget = (target().position() - camera().position()).normalized();
    EXPECT_NEAR(camera().forward().dot(toTarget), 1, 1e-4f) << "looking at it";
}

TEST_F(SmoothFollowTest, TurnsTheShortWayRoundThroughNorth) {
    target().setEulerAngles({0, 350, 0});
    runFrames(400);
    ASSERT_NEAR(cameraYaw(), 350, 0.1f);
    target().setEulerAngles({0, 10, 0});
    runFrames(3);
    // Maps the yaw into -180 to 180, so 350 reads as -10 and 10 stays 10. A camera turning through
    // north stays between those two, while one going round through 180 would leave the range.
    const float offNorth = std::remainder(cameraYaw(), 360.0f);
    EXPECT_GT(offNorth, -10) << cameraYaw();
    EXPECT_LT(offNorth, 10) << "through 0, not back round through 180";
}

TEST_F(SmoothFollowTest, ClimbsWithItsTargetAndStopsWithoutOne) {
    target().setPosition({0, 11, 0});
    runFrames(1);
    EXPECT_GT(camera().position().y, 6);
    // The camera settles at the target's 11 plus the height of 5.
    EXPECT_LT(camera().position().y, 16) << "eases into the climb";
    runFrames(400);
    EXPECT_NEAR(camera().position().y, 16, 0.05f);

    world().destroy(object("target"));
    runFrames(1);
    // Sampled one frame after the destroy, so only movement in later frames counts against it.
    const Vector3 left = camera().position();
    runFrames(5);
    EXPECT_EQ(camera().position(), left);
}

}  // namespace
