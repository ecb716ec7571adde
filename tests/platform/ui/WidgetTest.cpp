#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelFixture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Receives the widgets' events through scene bindings.
class WidgetProbe : public Behaviour {
  public:
    int clicks = 0;
    std::vector<bool> toggled;
    std::vector<int> chosen;

    void click() { ++clicks; }
    void toggle(bool on) { toggled.push_back(on); }
    void choose(int value) { chosen.push_back(value); }
};

// These names are what the scene texts bind to, as in "WidgetProbe.click", so the two must agree.
REGISTER_TYPE(WidgetProbe) {
    type.operation("click", &WidgetProbe::click)
        .operation("toggle", &WidgetProbe::toggle)
        .operation("choose", &WidgetProbe::choose);
}

// Has no scene of its own, so tests that look up objects by id must load one first.
class WidgetTest : public testing::ModelFixture {};

TEST_F(WidgetTest, FillAmountIsClampedBothWays) {
    auto& image = engine().world().create("bar").addComponent<Image>();
    const struct {
        float set;
        float expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.7f, 1}, {0, 0}, {1, 1}, {-1e30f, 0}, {1e30f, 1}};
    // The cases run on one image, so after the first, each set starts from the value the last one
    // left.
    for (const auto& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.expected) << "set " << c.set;
    }
    // A bar pushed up past the top lands exactly on 1, which the loading bars test for.
    image.setFillAmount(0.95f);
    // 0.95 + 0.1 is about 1.05, so the exact 1 comes from the clamp and not from the addition.
    image.setFillAmount(image.fillAmount() + 0.1f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(WidgetTest, FillAmountFromAFileGoesThroughTheClamp) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "over", "components": [{"type": "Image", "fillAmount": 3}]},
        {"id": "under", "components": [{"type": "Image", "fillAmount": -2}]}]})"))
        << logText();
    // 3 becomes 1 and -2 becomes 0, and the load still succeeds.
    EXPECT_EQ(component<Image>("over").fillAmount(), 1.0f);
    EXPECT_EQ(component<Image>("under").fillAmount(), 0.0f);
}

// A button with its click bound to the probe; returns the button.
constexpr const char* kButtonScene = R"({"objects": [
    {"id": "probe", "components": [{"type": "WidgetProbe"}]},
    {"id": "panel", "components": []},
    {"id": "button", "parent": "panel",
     "components": [{"type": "Button", "onClick": [{"target": "probe", "call": "WidgetProbe.click"}]}]}]})";

TEST_F(WidgetTest, ButtonClickFiresOnlyWhenItAcceptsPresses) {
    ASSERT_TRUE(loadScene(kButtonScene)) << logText();
    auto& button = component<Button>("button");
    auto& probe = component<WidgetProbe>("probe");

    const struct {
        const char* what;
        bool interactable;
        bool enabled;
        bool objectActive;
        bool parentActive;
        bool fires;
    } cases[] = {
        {"interactable, enabled and active", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"button disabled", true, false, true, true, false},
        {"object inactive", true, true, false, true, false},
        {"parent inactive", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        // All four switches are set for each case, so a case does not inherit the one before; the
        // last four cases turn off one switch apiece.
        button.interactable = c.interactable;
        button.setEnabled(c.enabled);
        object("button").setActive(c.objectActive);
        object("panel").setActive(c.parentActive);
        // The probe's count runs on through the loop, so the difference is compared; it must agree
        // with what click returns.
        const int before = probe.clicks;
        EXPECT_EQ(button.click(), c.fires) << c.what;
        EXPECT_EQ(probe.clicks - before, c.fires ? 1 : 0) << c.what;
    }
}

TEST_F(WidgetTest, ToggleReportsChangesOnlyWithTheNewState) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "probe", "components": [{"type": "WidgetProbe"}]},
        {"id": "switch", "components": [{"type": "Toggle", "isOn": false,
            "onValueChanged": [{"target": "probe", "call": "WidgetProbe.toggle"}]}]}]})"))
        << logText();
    auto& toggle = component<Toggle>("switch");
    auto& probe = component<WidgetProbe>("probe");
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(probe.toggled.empty()) << "reading the file is no change";

    toggle.setIsOn(false);
    EXPECT_TRUE(probe.toggled.empty()) << "the same state is no change";
    toggle.setIsOn(true);
    // The first call changed the state and recorded true; this one finds it on already. The click
    // then turns it off and records false.
    toggle.setIsOn(true);
    EXPECT_EQ(probe.toggled, std::vector<bool>{true});
    EXPECT_TRUE(toggle.click());
    EXPECT_EQ(probe.toggled, (std::vector<bool>{true, false}));

    // Turned on silently, the toggle then refuses the click: it stays on and the probe still holds
    // its two entries.
    toggle.setIsOnWithoutNotify(true);
    toggle.interactable = false;
    EXPECT_FALSE(toggle.click());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(probe.toggled.size(), 2u);
}

TEST_F(WidgetTest, DropdownReportsChangesAndRefusesValuesOutsideItsOptions) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "probe", "components": [{"type": "WidgetProbe"}]},
        {"id": "quality", "components": [{"type": "Dropdown", "options": ["Low", "Medium", "High"], "value": 1,
            "onValueChanged": [{"target": "probe", "call": "WidgetProbe.choose"}]}]}]})"))
        << logText();
    auto& dropdown = component<Dropdown>("quality");
    auto& probe = component<WidgetProbe>("probe");
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_TRUE(probe.chosen.empty()) << "reading the file is no change";

    // True means the value is accepted, not that it changed: the same value returns true but fires
    // nothing.
    EXPECT_TRUE(dropdown.setValue(1));
    EXPECT_TRUE(probe.chosen.empty()) << "the same value is no change";
    EXPECT_TRUE(dropdown.setValue(2));
    EXPECT_EQ(probe.chosen, std::vector<int>{2});

    // With three options the valid values are 0 to 2, so these lie just past each end.
    for (int outside : {3, -1}) {
        // Cleared in each round so that a count of 1 belongs to this value alone.
        Log::capture().clear();
        EXPECT_FALSE(dropdown.setValue(outside)) << outside;
        EXPECT_EQ(logged("value " + std::to_string(outside) + " refused"), 1u) << logText();
        EXPECT_EQ(dropdown.value(), 2);
    }
    // Goes from 2 to 0, a real change, yet the probe's list stays as it was.
    EXPECT_TRUE(dropdown.setValueWithoutNotify(0));
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(probe.chosen, std::vector<int>{2});

    // With no options left the value reads 0, but 1 is refused.
    dropdown.clearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_FALSE(dropdown.setValue(1));
}

TEST_F(WidgetTest, DropdownValueInAFileOutsideItsOptionsStopsTheScene) {
    // The value is not clamped or replaced by a default; the load fails. Two lines are logged, one
    // naming the drop-down and one naming the field.
    EXPECT_FALSE(loadScene(R"({"objects": [
        {"id": "mode", "components": [{"type": "Dropdown", "value": 5, "options": ["A", "B"]}]}]})"));
    EXPECT_EQ(logged("drop-down \"mode\": value 5 refused"), 1u) << logText();
    EXPECT_EQ(logged("field \"value\": the value is refused"), 1u) << logText();
}

TEST_F(WidgetTest, SceneFilesSetEveryWidgetField) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "vfx", "components": [{"type": "Camera"}]},
        {"id": "canvas", "components": [
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "vfx"},
            {"type": "RectTransform", "sizeDelta": [300, 40], "anchoredPosition": [-10, 5]},
            {"type": "BoxCollider2D", "size": [3, 4], "offset": [0.5, -0.5]}]},
        {"id": "label", "components": [{"type": "Text", "text": "Level 3", "color": [1, 0, 0, 0.5]}]},
        {"id": "picture", "components": [
            {"type": "Image", "sprite": "star", "color": [1, 1, 1, 0.25], "raycastTarget": false,
             "alphaHitTestMinimumThreshold": 0.1, "enabled": false}]},
        {"id": "banner", "components": [{"type": "RawImage", "texture": "ad_banner", "color": [0, 0, 1, 1]}]},
        {"id": "play", "components": [{"type": "Button", "interactable": false}]}]})"))
        << logText();

    const auto& canvas = component<Canvas>("canvas");
    EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceCamera);
    // The scene names the camera by its object's id; comparing addresses shows that the reference
    // leads to that very component.
    EXPECT_EQ(canvas.worldCamera.get(), &component<Camera>("vfx"));
    EXPECT_EQ(component<RectTransform>("canvas").sizeDelta, (Vector2{300, 40}));
    EXPECT_EQ(component<RectTransform>("canvas").anchoredPosition, (Vector2{-10, 5}));
    EXPECT_EQ(component<BoxCollider2D>("canvas").size, (Vector2{3, 4}));
    EXPECT_EQ(component<BoxCollider2D>("canvas").offset, (Vector2{0.5f, -0.5f}));
    EXPECT_EQ(component<Text>("label").text, "Level 3");
    EXPECT_EQ(component<Text>("label").color, (Color{1, 0, 0, 0.5f}));
    const auto& image = component<Image>("picture");
    EXPECT_EQ(image.sprite, "star");
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_EQ(image.alphaHitTestMinimumThreshold, 0.1f);
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(image.isActiveAndEnabled()) << "a component disabled in its file is not enabled at load";
    EXPECT_EQ(component<RawImage>("banner").texture, "ad_banner");
    EXPECT_EQ(component<RawImage>("banner").color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(component<Button>("play").interactable);
}

TEST_F(WidgetTest, AnUnknownRenderModeStopsTheScene) {
    // Hologram is well-formed text but no RenderMode name, so the load fails instead of using a
    // default.
    EXPECT_FALSE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas", "renderMode": "Hologram"}]}]})"));
    EXPECT_EQ(logged("\"Hologram\" is no member of RenderMode"), 1u) << logText();
}

}  // namespace
}  // namespace platform
