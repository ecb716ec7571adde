/*
 * Follows a scene load from the menu into gameplay and compares the bar's fill with the progress
 * of the load, frame by frame. Progress climbs to a plateau, SceneLoad::kHeldProgress, where the
 * loader fills the bar and lets the new scene in.
 */
#include "frontend/FrontendFixture.h"
#include "frontend/laodingScene.h"

using namespace platform;

namespace {

class LaodingSceneTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        writeBuildOrder({"boot", "menu", "gameplay"}, 0.5);
        writeScene("gameplay", R"({"objects": [{"id": "level"}]})");
    }
};

TEST_F(LaodingSceneTest, TheBarFollowsTheLoadAndJumpsToFullAtThePlateauAsTheSceneComes) {
    loadNamed("menu", R"({"objects": [
        {"id": "bar", "components": [{"type": "Image", "fillAmount": 0}]},
        {"id": "loader", "components": [{"type": "laodingScene", "_LoadingBar": "bar", "LoadingSceneIndex": 2}]}]})");
    const Image& bar = component<Image>("bar");
    // Kept across the scene change, so that what the loader last showed can still be read.
    world().markPersistent(object("bar"));
    runFrames(1, 0.1);
    EXPECT_EQ(logged("Code over Loading"), 1u);
    EXPECT_EQ(logged("No error over"), 1u);
    // Kept in a local because the loader belongs to the menu scene, and the load is still queried
    // after gameplay has replaced it.
    const auto load = component<laodingScene>("loader").AsyOp;
    ASSERT_TRUE(load);
    runFrames(1, 0.1);

    float last = bar.fillAmount();
    for (int frame = 0; frame < 3; ++frame) {
        // Read before the frame runs, since the bar shows the value from before that frame's
        // advance.
        const float progress = load->progress();
        runFrames(1, 0.1);
        EXPECT_EQ(bar.fillAmount(), progress) << "the bar shows the progress of the frame before";
        EXPECT_GT(bar.fillAmount(), last);
        last = bar.fillAmount();
    }
    EXPECT_LT(last, SceneLoad::kHeldProgress);

    // Stops in the frame that reaches the plateau, with the menu still active; the one frame after
    // it must fill the bar and change the scene.
    while (load->progress() < SceneLoad::kHeldProgress) {
        runFrames(1, 0.1);
    }
    EXPECT_EQ(scenes().activeScene().name, "menu");
    runFrames(1, 0.1);
    EXPECT_TRUE(load->isDone()) << "allowed in the frame the bar filled";
    EXPECT_EQ(scenes().activeScene().name, "gameplay");
    EXPECT_EQ(bar.fillAmount(), 1) << "the bar jumps from the plateau to full";
    EXPECT_NE(find("level"), nullptr);
}

}  // namespace
