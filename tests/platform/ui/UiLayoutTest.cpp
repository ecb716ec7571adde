#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/ModelFixture.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

struct ScreenBox {
    float x0, y0, x1, y1;
};

ScreenBox boxOf(const UiPlacement& placement) {
    ScreenBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector2 corner : placement.corners()) {
        box = {std::min(box.x0, corner.x), std::min(box.y0, corner.y), std::max(box.x1, corner.x),
               std::max(box.y1, corner.y)};
    }
    return box;
}

class UiLayoutTest : public testing::ModelFixture {
  protected:
    // A canvas at the reference resolution 1920 × 1080 holding one widget with this rect transform.
    void loadWidget(const std::string& rect, const std::string& canvasFields = "") {
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "canvas", "components": [{"type": "Canvas")" +
                              canvasFields + R"(}]},
            {"id": "widget", "parent": "canvas", "components": [{"type": "RectTransform", )" +
                              rect + R"(}]}]})"))
            << logText();
    }

    ScreenBox placed(std::string_view id, int width, int height) {
        UiPlacement placement;
        EXPECT_TRUE(UiLayout::placementOf(object(id), width, height, placement)) << id << " is on no canvas";
        return boxOf(placement);
    }
};

TEST_F(UiLayoutTest, AnchorsPivotSizeAndPositionPlaceTheWidgetWithinItsParent) {
    const struct {
        const char* what;
        std::string rect;
        ScreenBox expected;
    } cases[] = {
        {"centre, the scenes' default", R"("sizeDelta": [200, 100])", {860, 490, 1060, 590}},
        {"centre moved right and up",
         R"("sizeDelta": [200, 100], "anchoredPosition": [100, 50])",
         {960, 440, 1160, 540}},
        {"top-left corner",
         R"("sizeDelta": [300, 80], "anchoredPosition": [20, -20], "anchorMin": [0, 1],
           "anchorMax": [0, 1], "pivot": [0, 1])",
         {20, 20, 320, 100}},
        {"bottom-right corner",
         R"("sizeDelta": [100, 100], "anchoredPosition": [-10, 10], "anchorMin": [1, 0],
           "anchorMax": [1, 0], "pivot": [1, 0])",
         {1810, 970, 1910, 1070}},
        {"stretched over the parent",
         R"("sizeDelta": [0, 0], "anchorMin": [0, 0], "anchorMax": [1, 1])",
         {0, 0, 1920, 1080}},
        {"stretched with a margin",
         R"("sizeDelta": [-40, -40], "anchorMin": [0, 0], "anchorMax": [1, 1])",
         {20, 20, 1900, 1060}},
        {"a bar along the top",
         R"("sizeDelta": [0, 100], "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1])",
         {0, 0, 1920, 100}},
        {"pivot at its bottom left", R"("sizeDelta": [100, 100], "pivot": [0, 0])", {960, 440, 1060, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine().world().unloadScene(1);
        loadWidget(c.rect);
        const ScreenBox box = placed("widget", 1920, 1080);
        EXPECT_NEAR(box.x0, c.expected.x0, 1e-3f);
        EXPECT_NEAR(box.y0, c.expected.y0, 1e-3f);
        EXPECT_NEAR(box.x1, c.expected.x1, 1e-3f);
        EXPECT_NEAR(box.y1, c.expected.y1, 1e-3f);
    }
}

TEST_F(UiLayoutTest, TheReferenceResolutionScalesToTheScreen) {
    loadWidget(
        R"("sizeDelta": [300, 90], "anchoredPosition": [30, -30], "anchorMin": [0, 1], "anchorMax": [0, 1],
                  "pivot": [0, 1])");
    // 1280 × 720 is the reference shrunk by a third: the corner widget shrinks with it.
    const ScreenBox small = placed("widget", 1280, 720);
    EXPECT_NEAR(small.x0, 20, 1e-3f);
    EXPECT_NEAR(small.y0, 20, 1e-3f);
    EXPECT_NEAR(small.x1, 220, 1e-3f);
    EXPECT_NEAR(small.y1, 80, 1e-3f);

    // A screen of another shape blends the width's and the height's scale as asked.
    const auto& canvas = component<Canvas>("canvas");
    const struct {
        float match;
        float expected;
    } cases[] = {{0, 0.75f}, {1, 1}, {0.5f, 0.8660254f}};
    for (const auto& c : cases) {
        component<Canvas>("canvas").matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(1440, 1080), c.expected, 1e-5f) << "match " << c.match;
    }
    component<Canvas>("canvas").referenceResolution = {0, 0};
    EXPECT_EQ(canvas.scaleFactor(1440, 1080), 1) << "a reference of no size leaves the canvas unscaled";
}

TEST_F(UiLayoutTest, AWidgetWithoutARectTransformFillsItsParentAndTransformsAddOnTop) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "wheel", "parent": "canvas", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]}]},
        {"id": "sector", "parent": "wheel", "transform": {"rotation": [0, 0, 90]}},
        {"id": "prize", "parent": "sector", "transform": {"position": [0, 300, 0]},
         "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}]}]})"))
        << logText();
    UiPlacement sector;
    ASSERT_TRUE(UiLayout::placementOf(object("sector"), 1920, 1080, sector));
    EXPECT_FLOAT_EQ(sector.width(), 800);
    EXPECT_FLOAT_EQ(sector.height(), 800);
    EXPECT_NEAR(sector.rotation(), 90, 1e-3f);

    // Up in a sector turned a quarter counter-clockwise is to the left on screen, and the label turns too.
    UiPlacement prize;
    ASSERT_TRUE(UiLayout::placementOf(object("prize"), 1920, 1080, prize));
    const Vector2 centre = prize.centre();
    EXPECT_NEAR(centre.x, 960 - 300, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);
    const ScreenBox box = boxOf(prize);
    EXPECT_NEAR(box.x1 - box.x0, 80, 1e-2f) << "turned on its side";
    EXPECT_NEAR(box.y1 - box.y0, 200, 1e-2f);
    EXPECT_TRUE(prize.contains({660, 620})) << "the turned label takes points along its long side";
    EXPECT_FALSE(prize.contains({760, 540}));
}

TEST_F(UiLayoutTest, BuildListsActiveWidgetsCanvasesBySortingOrderParentsFirst) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "top", "components": [{"type": "Canvas", "sortingOrder": 5}]},
        {"id": "topChild", "parent": "top"},
        {"id": "bottom", "components": [{"type": "Canvas"}]},
        {"id": "panel", "parent": "bottom"},
        {"id": "hidden", "parent": "panel", "active": false},
        {"id": "label", "parent": "panel"},
        {"id": "off", "components": [{"type": "Canvas", "enabled": false}]},
        {"id": "offChild", "parent": "off"}]})"))
        << logText();
    std::vector<UiNode> nodes;
    UiLayout::build(engine().world(), 1920, 1080, nodes);
    std::string order;
    for (const UiNode& node : nodes) {
        order += node.object->id() + " ";
    }
    EXPECT_EQ(order, "bottom panel label top topChild ");
}

}  // namespace
}  // namespace platform
