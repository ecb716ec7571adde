/*
 * Opens, drags and steps a view of three pages, each 100 wide, and checks that currentPage and the
 * strip's local x agree, x being -100 times the page. A starting page or a drag beyond the ends is
 * kept within pages 0 to 2, while GoToScreen() refuses such a page and logs it.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class HorizontalScrollSnapTest : public testing::ModelFixture {
  protected:
    HorizontalScrollSnap& view(int startingScreen) {
        EXPECT_TRUE(loadScene(R"({"objects": [
          {"id": "view", "components": [{"type": "HorizontalScrollSnap", "pages": ["p0", "p1", "p2"],
            "content": "strip", "pageWidth": 100, "StartingScreen": )" +
                              std::to_string(startingScreen) + R"(}]},
          {"id": "strip", "parent": "view"},
          {"id": "p0", "parent": "strip"}, {"id": "p1", "parent": "strip"}, {"id": "p2", "parent": "strip"}
        ]})"))
            << logText();
        return component<HorizontalScrollSnap>("view");
    }
    float stripX() { return object("strip").transform().localPosition().x; }
};

TEST_F(HorizontalScrollSnapTest, OpensOnTheStartingPageKeptWithinThePages) {
    for (const auto& [starting, page] : {std::pair{1, 1}, {0, 0}, {2, 2}, {5, 2}, {-3, 0}}) {
        HorizontalScrollSnap& snap = view(starting);
        runFrames(1);
        EXPECT_EQ(snap.currentPage, page) << starting;
        EXPECT_EQ(stripX(), -100.0f * static_cast<float>(page)) << starting;
        // The next pass loads the same ids again, so this view has to go first.
        world().destroyImmediate(object("view"));
    }
}

TEST_F(HorizontalScrollSnapTest, ReleaseSnapsToTheNearestPage) {
    HorizontalScrollSnap& snap = view(0);
    runFrames(1);
    // Drags are measured in pages, and each starts from the page the last one reached: 0.4 stays
    // on 0, 0.6 goes to 1, 1.45 stays on 1, 1.55 goes to 2, 7 is held at 2, and 2 - 1.6 = 0.4
    // returns to 0.
    for (const auto& [moved, page] :
         {std::pair{0.4f, 0}, {0.6f, 1}, {0.45f, 1}, {0.55f, 2}, {5.0f, 2}, {-1.6f, 0}}) {
        snap.BeginDrag();
        snap.Drag(moved);
        EXPECT_TRUE(snap.dragging);
        snap.Release();
        EXPECT_FALSE(snap.dragging);
        EXPECT_EQ(snap.currentPage, page) << moved;
        EXPECT_EQ(stripX(), -100.0f * static_cast<float>(page)) << moved;
    }
}

TEST_F(HorizontalScrollSnapTest, StepsStopAtTheEndsAndAPageThatIsNotThereIsRefused) {
    HorizontalScrollSnap& snap = view(2);
    runFrames(1);
    snap.NextScreen();
    EXPECT_EQ(snap.currentPage, 2);
    snap.PreviousScreen();
    snap.PreviousScreen();
    snap.PreviousScreen();
    EXPECT_EQ(snap.currentPage, 0);
    // The two log lines counted below match these two calls, so the steps past either end above
    // logged nothing.
    snap.GoToScreen(3);
    snap.GoToScreen(-1);
    EXPECT_EQ(snap.currentPage, 0);
    EXPECT_EQ(logged("scroll view: no page"), 2u) << logText();
}

}  // namespace
}  // namespace platform
