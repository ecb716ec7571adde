#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelFixture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Keeps the values it is called with, in order, so a test can see both how many events fired and
// what they carried.
class PropertyProbe : public Behaviour {
  public:
    std::vector<bool> toggled;
    std::vector<int> chosen;
    void toggle(bool on) { toggled.push_back(on); }
    void choose(int value) { chosen.push_back(value); }
};

// The scene binds to these operations by the texts "PropertyProbe.toggle" and
// "PropertyProbe.choose", so a rename here needs the same change in kScene.
REGISTER_TYPE(PropertyProbe) {
    type.operation("toggle", &PropertyProbe::toggle).operation("choose", &PropertyProbe::choose);
}

// Objects whose widgets compete for the same property, in the order their components are listed.
constexpr const char* kScene = R"({"objects": [
    {"id": "probe", "components": [{"type": "PropertyProbe"}]},
    {"id": "label", "components": [{"type": "Text", "text": "Ready", "color": [1, 1, 1, 0.5]}]},
    {"id": "bar", "components": [
        {"type": "Text", "text": "50%", "color": [1, 1, 1, 0.3]},
        {"type": "Image", "fillAmount": 0.5, "color": [1, 1, 1, 0.75]}]},
    {"id": "textAndRaw", "components": [
        {"type": "RawImage", "color": [1, 1, 1, 0.2]}, {"type": "Text", "color": [1, 1, 1, 0.4]}]},
    {"id": "cameraAndRaw", "components": [{"type": "Camera"}, {"type": "RawImage"}]},
    {"id": "cameraOnly", "components": [{"type": "Camera"}]},
    {"id": "switches", "components": [
        {"type": "Dropdown", "options": ["A", "B", "C"], "interactable": true,
         "onValueChanged": [{"target": "probe", "call": "PropertyProbe.choose"}]},
        {"type": "Toggle", "isOn": false, "interactable": true,
         "onValueChanged": [{"target": "probe", "call": "PropertyProbe.toggle"}]}]},
    {"id": "press", "components": [{"type": "Toggle"}, {"type": "Button"}]}]})";

class WidgetPropertiesTest : public testing::ModelFixture {
  protected:
    // A scene that fails to load is fatal here, and GoogleTest then skips the test body, which
    // would otherwise look up missing objects.
    void SetUp() override { ASSERT_TRUE(loadScene(kScene)) << logText(); }
};

TEST_F(WidgetPropertiesTest, PropertiesReadTheWidgetThatHasPrecedence) {
    const struct {
        const char* object;
        const char* property;
        const char* expected;
    } cases[] = {
        {"label", "text", "Ready"},     {"bar", "text", "50%"},        {"bar", "fill", "0.5"},
        {"bar", "alpha", "0.75"},        // the image before the text
        {"textAndRaw", "alpha", "0.4"},  // the text before the raw image, whatever the order on the object
        {"label", "alpha", "0.5"},      {"switches", "isOn", "false"}, {"switches", "value", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readProperty(object(c.object), c.property), c.expected) << c.object << "." << c.property;
    }
}

TEST_F(WidgetPropertiesTest, WritesReachTheWidgetThroughItsChecks) {
    EXPECT_TRUE(writeProperty(object("label"), "text", "Go!"));
    EXPECT_EQ(component<Text>("label").text, "Go!");

    // The write succeeds although 2 is out of range: it is stored as 1, and -1 below as 0, rather
    // than refused.
    EXPECT_TRUE(writeProperty(object("bar"), "fill", "2"));
    EXPECT_EQ(component<Image>("bar").fillAmount(), 1.0f) << ".fill goes through the clamp";
    EXPECT_TRUE(writeProperty(object("bar"), "fill", "-1"));
    EXPECT_EQ(readProperty(object("bar"), "fill"), "0");

    EXPECT_TRUE(writeProperty(object("bar"), "alpha", "0.125"));
    EXPECT_EQ(component<Image>("bar").color.a, 0.125f);
    EXPECT_EQ(component<Text>("bar").color.a, 0.3f) << "only the image's alpha";
}

TEST_F(WidgetPropertiesTest, EnabledIsTheImageElseTheFirstGraphicElseTheFirstBehaviour) {
    const struct {
        const char* object;
        // These pointers are taken by component type before the loop, so the expected component
        // does not depend on the property lookup under test.
        Behaviour* expected;
    } cases[] = {
        {"bar", &component<Image>("bar")},                   // the image, though the text comes first
        {"textAndRaw", &component<RawImage>("textAndRaw")},  // the first graphic
        {"cameraAndRaw", &component<RawImage>("cameraAndRaw")},
        {"cameraOnly", &component<Camera>("cameraOnly")},  // no graphic: the first behaviour
    };
    for (const auto& c : cases) {
        ASSERT_EQ(readProperty(object(c.object), "enabled"), "true") << c.object;
        EXPECT_TRUE(writeProperty(object(c.object), "enabled", "false")) << c.object;
        EXPECT_FALSE(c.expected->enabled()) << c.object;
        // The choice must not depend on the enabled state: with the image off, the name still
        // means the image and does not move on to the text.
        EXPECT_EQ(readProperty(object(c.object), "enabled"), "false") << c.object;
        // Walks the whole object, because a write that also switched a second component would pass
        // the checks above.
        for (const auto& component : object(c.object).components()) {
            EXPECT_EQ(component->enabled(), component.get() != c.expected)
                << c.object << ": only one is switched";
        }
    }
}

TEST_F(WidgetPropertiesTest, InteractableIsTheButtonElseTheToggleElseTheDropdown) {
    // Toggle is listed before Button on this object, so the button wins by kind and not by
    // position; likewise the toggle over the dropdown below.
    EXPECT_TRUE(writeProperty(object("press"), "interactable", "false"));
    EXPECT_FALSE(component<Button>("press").interactable);
    EXPECT_TRUE(component<Toggle>("press").interactable);

    EXPECT_TRUE(writeProperty(object("switches"), "interactable", "false"));
    EXPECT_FALSE(component<Toggle>("switches").interactable);
    EXPECT_TRUE(component<Dropdown>("switches").interactable);
    EXPECT_EQ(readProperty(object("switches"), "interactable"), "false");
}

TEST_F(WidgetPropertiesTest, IsOnAndValueWritesFireTheWidgetsEvents) {
    auto& probe = component<PropertyProbe>("probe");
    EXPECT_TRUE(writeProperty(object("switches"), "isOn", "true"));
    // The repeat is accepted as a write but changes nothing, so the probe holds a single true.
    EXPECT_TRUE(writeProperty(object("switches"), "isOn", "true"));
    EXPECT_EQ(probe.toggled, std::vector<bool>{true});

    EXPECT_TRUE(writeProperty(object("switches"), "value", "2"));
    EXPECT_EQ(probe.chosen, std::vector<int>{2});
    std::string why;
    // Three options give indices 0 to 2, so 3 is the first one refused, and the earlier 2 must
    // stay.
    EXPECT_FALSE(writeProperty(object("switches"), "value", "3", &why));
    EXPECT_NE(why.find("not one of the 3 options"), std::string::npos) << why;
    EXPECT_EQ(readProperty(object("switches"), "value"), "2");
    EXPECT_FALSE(writeProperty(object("switches"), "isOn", "maybe", &why));
}

TEST_F(WidgetPropertiesTest, AnObjectWithoutTheWidgetHasNoSuchProperty) {
    // The names are valid, but not for these objects: press, for example, has a toggle and a
    // button but no dropdown, so value finds nothing there.
    const struct {
        const char* object;
        const char* property;
    } cases[] = {{"cameraOnly", "text"},    {"label", "fill"},  {"cameraOnly", "alpha"},
                 {"label", "interactable"}, {"press", "value"}, {"label", "isOn"}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ObjectProperties::locate(object(c.object), c.property, why))
            << c.object << "." << c.property;
        EXPECT_NE(why.find("has nothing with"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace platform
