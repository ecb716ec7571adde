/*
 * Covers small components, each in its own minimal scene. QuadScale sizes and places a quad once
 * from the main camera, ButtonMasking sets an image's touch threshold, and DisableLogs turns off
 * the shared log. The last test checks that components without logic load and leave their objects
 * alone.
 */
#include "frontend/ButtonMasking.h"
#include "frontend/FrontendFixture.h"
#include "frontend/QuadScale.h"
#include "frontend/scoretext.h"
#include "platform/ui/Image.h"
#include "progress/Data_Store.h"

using namespace platform;

namespace {

using SmallBehavioursTest = frontend::testing::FrontendFixture;

TEST_F(SmallBehavioursTest, QuadScaleFillsTheMainCamerasViewFarInFrontOfIt) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "eye", "tag": "MainCamera", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
            "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "aspect": 2}]},
        {"id": "quad", "components": [{"type": "QuadScale"}]}]})"))
        << logText();
    runFrames(1);
    const QuadScale& quad = component<QuadScale>("quad");
    EXPECT_EQ(quad.cam.get(), &component<Camera>("eye"));
    EXPECT_NEAR(quad.pos, 1100.4f, 1e-3f);
    // Height is 2 * distance * tan(half the field of view): 2 * 1100.4 * tan 30 = 1270.63. Width
    // is the height times the aspect of 2, or 2541.26.
    EXPECT_NEAR(quad.h, 1270.63f, 1e-2f);
    const Vector3 scale = object("quad").transform().localScale();
    EXPECT_NEAR(scale.x, 2541.26f, 2e-2f);
    EXPECT_NEAR(scale.y, 1270.63f, 1e-2f);
    EXPECT_EQ(scale.z, 1);
    // The camera is both moved and turned, so the quad has to start from its position and follow
    // its forward direction, not the world's.
    const Vector3 expected = Vector3{1, 2, 3} + object("eye").transform().forward() * 1100.4f;
    EXPECT_LT(distance(object("quad").transform().position(), expected), 1e-2f);

    // Moving the camera after the first frame must leave the quad at the place computed from the
    // old position.
    object("eye").transform().setPosition({50, 0, 0});
    runFrames(2);
    EXPECT_LT(distance(object("quad").transform().position(), expected), 1e-2f) << "placed once";
}

TEST_F(SmallBehavioursTest, QuadScaleWithoutAMainCameraSaysSoAndStaysPut) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "quad", "components": [{"type": "QuadScale"}]}]})"));
    runFrames(1);
    EXPECT_EQ(logged("QuadScale \"quad\": no main camera"), 1u) << logText();
    // The default scale of one shows that nothing was computed without a camera.
    EXPECT_EQ(object("quad").transform().localScale(), Vector3::one());
}

TEST_F(SmallBehavioursTest, ButtonMaskingLetsTouchesOnNearlyClearPixelsFallThrough) {
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "button", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "ButtonMasking"}]}]})"));
    const Image& image = component<Image>("button");
    EXPECT_TRUE(image.hitByTouchAt(0.05f)) << "every pixel counts until the mask is set";
    // ButtonMasking sets the threshold during its first frame. The limit is inclusive: an alpha of
    // 0.1 still counts as a touch, while 0.05 no longer does.
    runFrames(1);
    EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.1f);
    EXPECT_FALSE(image.hitByTouchAt(0.05f));
    EXPECT_TRUE(image.hitByTouchAt(0.1f));
    EXPECT_TRUE(image.hitByTouchAt(0.2f));
}

TEST_F(SmallBehavioursTest, DisableLogsSilencesEveryLineTheGamesOwnIncluded) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "store", "components": [{"type": "Data_Store"}]},
        {"id": "switch", "components": [{"type": "DisableLogs"}]}]})"));
    runFrames(1);
    // Lines written during the first frame, before the switch took effect, must not count.
    clearLog();
    runFrames(3);  // the store writes a line every frame
    Log::log("a line of the game's");
    Log::error("an error of the game's");
    // The number of lines is taken before logging is switched on again, so it covers the silent
    // stretch alone.
    const std::size_t written = Log::capture().lines().size();
    Log::setEnabled(true);
    EXPECT_EQ(written, 0u);
    runFrames(1);
    EXPECT_EQ(logged("Total Grenades=="), 1u) << "with the switch on again the store's lines come back";
}

TEST_F(SmallBehavioursTest, ComponentsWithoutLogicLoadFromScenes) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "label", "components": [{"type": "Text"},
        {"type": "scoretext", "ScoreText": "label"}, {"type": "rotatenew"}, {"type": "RandomWarSound"}]}]})"))
        << logText();
    runFrames(2);
    // The scene names an object id, and the reference must resolve to the Text component on that
    // object. Its text stays empty because scoretext writes nothing into it.
    EXPECT_EQ(component<scoretext>("label").ScoreText.get(), &component<Text>("label"));
    EXPECT_EQ(component<Text>("label").text, "");
}

}  // namespace
