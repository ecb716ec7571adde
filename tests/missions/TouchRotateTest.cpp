/*
 * Simulates horizontal drags across a model with a touchRotate component and checks that each
 * turns it by one fixed step of 15 degrees about the world's vertical. The sign of the drag picks
 * the direction and its length does not matter. Which sign turns which way is left open: the tests
 * compare sizes of turns, or returns to an earlier yaw. The last test covers the start pose, which
 * comes back on hiding and on showing.
 */
#include <algorithm>
#include <cmath>

#include "frontend/FrontendFixture.h"
#include "missions/touchRotate.h"
#include "platform/ui/PointerDrag.h"

using namespace platform;

namespace {

class TouchRotateTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "model",
            "transform": {"position": [4, 1, -2], "rotation": [0, 30, 0]},
            "components": [{"type": "BoxCollider2D"}, {"type": "touchRotate", "angle": 15}]}]})"))
            << logText();
        runFrames(1);
    }
    float yaw() { return object("model").transform().eulerAngles().y; }
    // Sends a drag of dx and runs a frame, so the turn can be read as soon as this returns.
    void drag(float dx) {
        ASSERT_TRUE(PointerDrag::across(object("model"), dx)) << logText();
        runFrames(1);
    }
};

TEST_F(TouchRotateTest, EachDragTurnsOneStepInPlaceByItsDirectionOnly) {
    EXPECT_NEAR(yaw(), 30, 1e-3f);
    drag(3);
    const float turned = yaw();
    EXPECT_NEAR(std::abs(turned - 30), 15, 1e-3f);
    drag(40);
    // Two steps from 30 make 30 degrees only if both drags turned the same way; opposite steps
    // would cancel to 0.
    EXPECT_NEAR(std::abs(yaw() - 30), 30, 1e-3f) << "a longer drag turns the same step, the same way";
    drag(-0.5f);
    EXPECT_NEAR(yaw(), turned, 1e-3f) << "the other way";
    drag(0);
    EXPECT_NEAR(yaw(), turned, 1e-3f) << "no horizontal movement, no turn";
    runFrames(2);
    EXPECT_NEAR(yaw(), turned, 1e-3f) << "nothing without a drag";

    const Transform& model = object("model").transform();
    EXPECT_LT(distance(model.position(), {4, 1, -2}), 1e-5f);
    EXPECT_NEAR(model.up().dot(Vector3::up()), 1, 1e-5f) << "about the vertical";
}

TEST_F(TouchRotateTest, ATiltedModelTurnsAboutTheWorldsVerticalNotItsOwnUp) {
    Transform& model = object("model").transform();
    model.setEulerAngles({25, 30, 0});
    const Quaternion start = model.rotation();
    drag(1);
    drag(-1);
    drag(1);
    // Two unit quaternions describe the same rotation when their dot product is 1 or -1, hence the
    // absolute value. The three drags add up to one step, because the second undoes the first.
    const float rightTurn =
        std::abs((Quaternion::angleAxis(15, Vector3::up()) * start).dot(model.rotation()));
    const float leftTurn =
        std::abs((Quaternion::angleAxis(-15, Vector3::up()) * start).dot(model.rotation()));
    EXPECT_NEAR(std::max(rightTurn, leftTurn), 1, 1e-5f) << "one step about the vertical line";
    // Turning about the model's own up would leave that axis where it was and give a dot product
    // of 1.
    EXPECT_LT(model.up().dot(start * Vector3::up()), 0.999f) << "its own up axis swings round the vertical";
}

TEST_F(TouchRotateTest, EveryShowingStartsFromTheStartPose) {
    drag(1);
    drag(1);
    ASSERT_GT(std::abs(yaw() - 30), 1);
    object("model").setActive(false);
    EXPECT_NEAR(yaw(), 30, 1e-3f) << "put back when hidden";
    // A pose written while hidden must not become the new start pose: showing brings back 30, not
    // 100.
    object("model").transform().setEulerAngles({0, 100, 0});
    object("model").setActive(true);
    EXPECT_NEAR(yaw(), 30, 1e-3f) << "and when shown again";
}

}  // namespace
