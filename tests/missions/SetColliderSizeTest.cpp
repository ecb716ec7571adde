/*
 * Checks when a SetColliderSize component copies its RectTransform's size into the BoxCollider2D
 * beside it: as the panel becomes active, and not while it stays active. A second scene leaves the
 * collider out and expects one log line that names the object.
 */
#include "frontend/FrontendFixture.h"
#include "missions/SetColliderSize.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

using SetColliderSizeTest = frontend::testing::FrontendFixture;

TEST_F(SetColliderSizeTest, TheTouchAreaTakesTheRectangleEachTimeThePanelShows) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "panel", "active": false, "components": [
        {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "BoxCollider2D"}, {"type": "SetColliderSize"}]}]})"))
        << logText();
    RectTransform& rect = component<RectTransform>("panel");
    const BoxCollider2D& area = component<BoxCollider2D>("panel");
    // Set while the panel is still inactive, so 400 by 250 in the collider, not the scene's 300 by
    // 200, shows that the size is read on activation and not at load.
    rect.sizeDelta = {400, 250};
    object("panel").setActive(true);
    EXPECT_EQ(area.size, (Vector2{400, 250})) << "resized before it showed";

    rect.sizeDelta = {500, 500};
    runFrames(2);
    EXPECT_EQ(area.size, (Vector2{400, 250})) << "a resize while shown leaves the touch area";

    object("panel").setActive(false);
    object("panel").setActive(true);
    EXPECT_EQ(area.size, (Vector2{500, 500}));
}

TEST_F(SetColliderSizeTest, WithoutAColliderItSaysSo) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "panel", "components": [
        {"type": "RectTransform"}, {"type": "SetColliderSize"}]}]})"));
    EXPECT_EQ(logged("SetColliderSize \"panel\": needs a 2D box collider"), 1u) << logText();
}

}  // namespace
