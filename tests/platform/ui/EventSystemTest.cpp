#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/input/Input.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModelFixture.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Hears the widgets' events through scene bindings, and drags across its object.
class PointerProbe : public Behaviour {
  public:
    std::vector<std::string> heard;

    void clickA() { heard.emplace_back("A"); }
    void clickB() { heard.emplace_back("B"); }
    void clickC() { heard.emplace_back("C"); }
    void clickD() { heard.emplace_back("D"); }
    void toggle(bool on) { heard.push_back(on ? "on" : "off"); }
    void choose(int value) { heard.push_back("choose " + std::to_string(value)); }
    void onMouseDrag() override {
        heard.push_back("drag " + std::to_string(static_cast<int>(Input::getAxis("Mouse X"))));
    }
};

REGISTER_TYPE(PointerProbe) {
    type.operation("clickA", &PointerProbe::clickA)
        .operation("clickB", &PointerProbe::clickB)
        .operation("clickC", &PointerProbe::clickC)
        .operation("clickD", &PointerProbe::clickD)
        .operation("toggle", &PointerProbe::toggle)
        .operation("choose", &PointerProbe::choose);
}

// On a 1920 × 1080 screen at the reference resolution, so canvas units are pixels with the centre at (960,
// 540).
constexpr const char* kScreens = R"({"objects": [
    {"id": "probe", "components": [{"type": "PointerProbe"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "panel", "parent": "canvas", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]},
                                                       {"type": "Image", "sprite": "bg"}]},
    {"id": "a", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-600, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "probe", "call": "PointerProbe.clickA"}]}]},
    {"id": "aLabel", "parent": "a", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                                                   {"type": "Text", "text": "A"}]},
    {"id": "b", "parent": "panel", "active": false, "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-200, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "probe", "call": "PointerProbe.clickB"}]}]},
    {"id": "c", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [200, 300]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "probe", "call": "PointerProbe.clickC"}]}]},
    {"id": "cover", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300], "anchoredPosition": [200, 300]}, {"type": "Image"}]},
    {"id": "d", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [600, 300]}, {"type": "Image"},
        {"type": "Button", "interactable": false, "onClick": [{"target": "probe", "call": "PointerProbe.clickD"}]}]},
    {"id": "see", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-600, 100]},
        {"type": "Image", "raycastTarget": false},
        {"type": "Button", "onClick": [{"target": "probe", "call": "PointerProbe.clickB"}]}]},
    {"id": "switch", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-200, 100]},
        {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": "probe", "call": "PointerProbe.toggle"}]}]},
    {"id": "choice", "parent": "panel", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [400, 100]},
        {"type": "Dropdown", "options": ["LOW", "MEDIUM", "HIGH"],
         "onValueChanged": [{"target": "probe", "call": "PointerProbe.choose"}]}]}]})";

class EventSystemTest : public testing::ModelFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(loadScene(kScreens)) << logText(); }

    PointerProbe& probe() { return component<PointerProbe>("probe"); }

    void pointerAt(float x, float y) { engine().consoleInput().placePointer({x, y}); }
    void down() { engine().consoleInput().press(EventSystem::kPointerButton); }
    void up() { engine().consoleInput().release(EventSystem::kPointerButton); }
    void frame() { engine().runFrame(1.0 / 60); }
    void click(float x, float y) {
        pointerAt(x, y);
        down();
        frame();
        up();
        frame();
    }
};

TEST_F(EventSystemTest, AClickReachesTheTopmostButtonUnderThePointerOnly) {
    const struct {
        const char* what;
        float x, y;
        const char* heard;
    } cases[] = {
        {"on a", 360, 240, "A"},
        {"on a's label, which belongs to it", 400, 250, "A"},
        {"at a's edge", 261, 191, "A"},
        {"just outside a", 259, 240, ""},
        {"where b would be, hidden", 760, 240, ""},
        {"on c, under the cover", 1160, 240, ""},
        {"on d, not interactable", 1560, 240, ""},
        {"through an image that lets the pointer pass, onto the panel", 360, 440, ""},
        {"on the bare panel", 960, 900, ""},
    };
    for (const auto& c : cases) {
        probe().heard.clear();
        click(c.x, c.y);
        std::string heard;
        for (const std::string& what : probe().heard) {
            heard += what;
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(EventSystemTest, APressOnlyClicksWhenReleasedOnTheSameButton) {
    pointerAt(360, 240);
    down();
    frame();
    EXPECT_EQ(EventSystem::current()->pressed(), &object("a")) << "held down: drawn pressed";
    EXPECT_TRUE(probe().heard.empty()) << "nothing until the release";
    pointerAt(960, 900);
    up();
    frame();
    EXPECT_TRUE(probe().heard.empty()) << "released off the button";
    EXPECT_EQ(EventSystem::current()->pressed(), nullptr);

    // A button hidden between press and release hears nothing either.
    pointerAt(360, 240);
    down();
    frame();
    object("a").setActive(false);
    up();
    frame();
    EXPECT_TRUE(probe().heard.empty());
}

TEST_F(EventSystemTest, AClickFlipsAToggle) {
    click(760, 440);
    EXPECT_TRUE(component<Toggle>("switch").isOn());
    click(760, 440);
    EXPECT_FALSE(component<Toggle>("switch").isOn());
    EXPECT_EQ(probe().heard, (std::vector<std::string>{"on", "off"}));
}

TEST_F(EventSystemTest, ADropdownOpensOnAClickAndAClickOnAnOptionChoosesIt) {
    auto& dropdown = component<Dropdown>("choice");
    // The drop-down spans x 1160..1560 and y 400..480; its options follow below it, 80 high each.
    click(1360, 440);
    ASSERT_EQ(EventSystem::current()->openDropdown(), &dropdown);
    click(1360, 680);  // the third row: 640..720
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(EventSystem::current()->openDropdown(), nullptr) << "choosing closes the list";
    EXPECT_EQ(probe().heard, (std::vector<std::string>{"choose 2"}));

    // A click elsewhere closes the list without choosing, and does not reach what lies beneath.
    click(1360, 440);
    ASSERT_EQ(EventSystem::current()->openDropdown(), &dropdown);
    click(360, 240);
    EXPECT_EQ(EventSystem::current()->openDropdown(), nullptr);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(probe().heard, (std::vector<std::string>{"choose 2"}));
}

class ScrollViewTest : public EventSystemTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "probe", "components": [{"type": "PointerProbe"}]},
            {"id": "canvas", "components": [{"type": "Canvas"}]},
            {"id": "scroll", "parent": "canvas", "components": [{"type": "RectTransform", "sizeDelta": [1920, 720]},
                {"type": "HorizontalScrollSnap", "pages": ["page1", "page2"], "content": "strip", "pageWidth": 1920}]},
            {"id": "strip", "parent": "scroll", "components": [{"type": "RectTransform", "sizeDelta": [3840, 720]}]},
            {"id": "page1", "parent": "strip", "components": [{"type": "RectTransform", "sizeDelta": [1920, 720]}]},
            {"id": "page2", "parent": "strip", "components": [
                {"type": "RectTransform", "sizeDelta": [1920, 720], "anchoredPosition": [1920, 0]}]},
            {"id": "level", "parent": "page1", "components": [
                {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "probe", "call": "PointerProbe.clickA"}]}]},
            {"id": "model", "parent": "canvas", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 450]},
                {"type": "Image"}, {"type": "BoxCollider2D"}, {"type": "PointerProbe"}]}]})"))
            << logText();
        frame();
    }

    // Press at (x, 540), move in steps to (toX, 540), release.
    void dragAcross(float x, float toX, int steps = 4) {
        pointerAt(x, 540);
        down();
        frame();
        for (int step = 1; step <= steps; ++step) {
            pointerAt(x + (toX - x) * static_cast<float>(step) / static_cast<float>(steps), 540);
            frame();
        }
        up();
        frame();
    }
};

TEST_F(ScrollViewTest, DraggingPastHalfAPageSnapsToTheNextAndTheButtonBeneathIsNotClicked) {
    auto& snap = component<HorizontalScrollSnap>("scroll");
    dragAcross(1000, 0);  // more than half of the 1920-pixel page to the left
    EXPECT_EQ(snap.currentPage, 1);
    EXPECT_FALSE(snap.dragging);
    EXPECT_FLOAT_EQ(object("strip").transform().localPosition().x, -1920);
    EXPECT_TRUE(component<PointerProbe>("probe").heard.empty()) << "the press began on the level button";

    dragAcross(400, 1100);  // less than half a page back: it snaps back to where it was
    EXPECT_EQ(snap.currentPage, 1);
    dragAcross(100, 1400);
    EXPECT_EQ(snap.currentPage, 0);
}

TEST_F(ScrollViewTest, ASmallWobbleIsStillAClick) {
    pointerAt(960, 540);
    down();
    frame();
    pointerAt(965, 543);
    frame();
    up();
    frame();
    EXPECT_EQ(component<PointerProbe>("probe").heard, (std::vector<std::string>{"A"}));
    EXPECT_EQ(component<HorizontalScrollSnap>("scroll").currentPage, 0);
}

TEST_F(ScrollViewTest, APressOnAnObjectWithAColliderDragsAcrossIt) {
    auto& heard = component<PointerProbe>("model").heard;
    pointerAt(960, 90);
    down();
    frame();
    pointerAt(990, 90);
    frame();
    pointerAt(1000, 90);
    frame();
    up();
    frame();
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"drag 30", "drag 10"}))
        << "every held frame after the press, with that frame's own movement, and nothing once released";
}

}  // namespace
}  // namespace platform
