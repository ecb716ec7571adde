/*
 * Checks that a spinning object turns about its own axis at its set speed.
 */
#include "frontend/FrontendFixture.h"
#include "missions/rotateObject.h"

using namespace platform;

namespace {

using RotateObjectTest = frontend::testing::FrontendFixture;

TEST_F(RotateObjectTest, TurnsAQuarterTurnASecondAboutItsOwnUpAxis) {
    // The starting tilt of 90 degrees about x separates the object's up axis from the world's, so
    // turning about the world's axis would fail the first check.
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "spinner", "transform": {"rotation": [90, 0, 0]},
        "components": [{"type": "rotateObject", "speed": 90, "direction": [0, 1, 0]}]}]})"))
        << logText();
    Transform& spinner = object("spinner").transform();
    const Vector3 up = spinner.up();
    const Vector3 forward = spinner.forward();
    const Vector3 right = spinner.right();

    // At 90 degrees a second the forward vector's dot product with its start is cos 90 = 0 after
    // one second and cos 180 = -1 after two.
    runFor(1, 0.02);
    EXPECT_NEAR(spinner.up().dot(up), 1, 1e-4f) << "its own up axis stays where it was";
    EXPECT_NEAR(spinner.forward().dot(forward), 0, 1e-3f) << "a quarter turn";
    // The absolute value accepts a turn to either side.
    EXPECT_NEAR(std::abs(spinner.forward().dot(right)), 1, 1e-3f);

    runFor(1, 0.02);
    EXPECT_NEAR(spinner.forward().dot(forward), -1, 1e-3f) << "half a turn after two seconds";
}

}  // namespace
