/*
 * Checks which camera Camera::main() picks, where the lens values and the aspect come from, and
 * what the view projection does with points in front, behind and to the side. Scenes are loaded
 * from JSON or built in code, and the answers are read straight after each change, with no frame
 * run between.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class CameraTest : public testing::ModelFixture {};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "no camera at all";
    // The first three objects each miss one condition: the tag, an active object, an enabled
    // component. The last two both qualify, and the earlier one wins.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "untagged", "components": [{"type": "Camera"}]},
        {"id": "hidden", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
        {"id": "switchedOff", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
        {"id": "play", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"id": "second", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})"))
        << logText();
    EXPECT_EQ(Camera::main(), &component<Camera>("play"));

    // It stands before "play" in the file, so it takes over as soon as it is active.
    object("hidden").setActive(true);
    EXPECT_EQ(Camera::main(), &component<Camera>("hidden"));
    object("hidden").setActive(false);
    object("play").setActive(false);
    EXPECT_EQ(Camera::main(), &component<Camera>("second"));
    component<Camera>("second").setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, LensFieldsComeFromTheFileAndForwardFromTheTransform) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "eye", "tag": "MainCamera", "transform": {"rotation": [0, 90, 0]},
         "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 500}]}]})"))
        << logText();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.1f);
    EXPECT_EQ(camera->farClipPlane, 500.0f);
    // A turn of 90 degrees about y swings the view from +z to +x.
    const Vector3 forward = camera->forward();
    EXPECT_NEAR(forward.x, 1, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilItIsSet) {
    auto& camera = engine().world().create("eye").addComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    Screen::setSize(800, 400);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.setAspect(1.5f);
    Screen::setSize(1000, 1000);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
    camera.setAspect(0);
    // The screen is square by now, so 1.5 also shows that the refused value did not bring back the
    // screen's aspect of 1.
    EXPECT_FLOAT_EQ(camera.aspect(), 1.5f) << "a zero aspect is refused";
    camera.resetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, ViewProjectionPutsWhatIsAheadInTheMiddleAndWhatIsBehindBehind) {
    auto& camera = engine().world().create("eye").addComponent<Camera>();
    camera.transform().setPosition({1, 2, 3});
    camera.transform().setEulerAngles({0, 90, 0});  // looking along +x
    const Matrix4 view = camera.viewProjection(2);
    const Vector3 ahead = view.projectPoint({11, 2, 3});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    // The sign of w tells ahead from behind; after the division by w a point behind could land in
    // the middle as well.
    EXPECT_GT(view.clipW({11, 2, 3}), 0);
    EXPECT_LT(view.clipW({-9, 2, 3}), 0);
    // A point up and to the right of the line of sight lands up and right: to the right is -z here.
    const Vector3 upRight = view.projectPoint({11, 3, 2});
    EXPECT_GT(upRight.x, 0);
    EXPECT_GT(upRight.y, 0);
    // The point is 10 ahead, 1 up and 1 to the right. Equal offsets would give a ratio of 1, and
    // the aspect of 2 halves x, which makes it 2.
    EXPECT_NEAR(upRight.y / upRight.x, 2, 1e-4f) << "the aspect squeezes x";
}

TEST_F(CameraTest, ALensThatCannotProjectFallsBackToASoundOne) {
    auto& camera = engine().world().create("eye").addComponent<Camera>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float fov : {0.0f, -30.0f, 180.0f, nan}) {
        SCOPED_TRACE(fov);
        camera.fieldOfView = fov;
        // The near plane is -1 in the first round and NaN in the others, while the far plane of 0
        // and the NaN aspect are bad in all of them.
        camera.nearClipPlane = fov == 0 ? -1 : nan;
        camera.farClipPlane = 0;
        const Vector3 ahead = camera.viewProjection(nan).projectPoint({0.1f, 0, 10});
        EXPECT_TRUE(ahead.isFinite());
        // A field of view of -30 used as it is would have a negative tangent and mirror the point
        // to the left.
        EXPECT_GT(ahead.x, 0);
        EXPECT_LT(ahead.z, 1) << "inside the far plane";
    }
}

}  // namespace
}  // namespace platform
