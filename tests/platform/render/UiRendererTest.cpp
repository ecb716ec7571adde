/*
 * Draws small scenes through UiRenderer into an ImGui draw list and judges the picture by the
 * colour and position of its vertices. A test loads a scene from JSON, calls draw(), which opens a
 * frame and renders into it, and hands the list to spreadOf() with the exact colour expected. The
 * looks come from one shared table, so a widget is recognised by its look's colour. A frame opened
 * by draw() has to be closed with ImGui::EndFrame() or ImGui::Render() before the same test draws
 * again. Reading the look table and choosing a font size are tested without drawing.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/radar/Radar.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModelFixture.h"
#include "support/UiFrame.h"

namespace platform {
namespace {

// The colours differ from look to look, so a vertex's colour tells which look drew it. "bar" alone
// has a fill, for the fillAmount cases, and "bad" names a shape the parser refuses. The disabled
// tint halves every channel, alpha included: 255 red becomes 128 at alpha 128.
constexpr const char* kLooks = R"({
    "fallback": {"shape": "panel", "color": "#808080"},
    "disabledTint": "#80808080",
    "looks": {
        "red": {"shape": "panel", "color": "#ff0000"},
        "bar": {"shape": "panel", "color": "#00ff00", "fill": "horizontal"},
        "bad": {"shape": "hexagon", "color": "#ffffff"},
        "radar": {"shape": "radar", "color": "#003000", "range": 100},
        "enemy": {"shape": "circle", "color": "#ff00ff"},
        "stick": {"shape": "circle", "color": "#0000ff"}
    }})";

// Where the vertices of one colour lie on screen, and how many there are.
struct Spread {
    int count = 0;
    // The box starts inside out, so the first matching vertex replaces all four bounds. With no
    // match they stay at ±1e30 and the width is hugely negative, which would pass a "less than"
    // check; test count first.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
};

// Compares the whole packed colour, alpha included: a vertex of (255, 0, 0, 128) does not count
// towards (255, 0, 0, 255).
Spread spreadOf(const ImDrawList& list, ImU32 colour) {
    Spread spread;
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        if (vertex.col == colour) {
            ++spread.count;
            spread.x0 = std::min(spread.x0, vertex.pos.x);
            spread.y0 = std::min(spread.y0, vertex.pos.y);
            spread.x1 = std::max(spread.x1, vertex.pos.x);
            spread.y1 = std::max(spread.y1, vertex.pos.y);
        }
    }
    return spread;
}

class UiRendererTest : public testing::ModelFixture {
  protected:
    // Parsing kLooks logs a complaint about "bad", so tests that examine the log call clearLog()
    // first.
    UiRendererTest() : renderer_(UiLooks::fromJson(kLooks, "looks.json")) {
        renderer_.setFont(frame_.font());
    }

    // One image on a canvas at the reference resolution, centred, 200 × 100: x 860..1060, y 490..590.
    void loadImage(const std::string& imageFields, const std::string& more = "",
                   const std::string& transform = "") {
        // The fragments are spliced in as raw JSON: transform must end with a comma, more must
        // begin with one, and imageFields has neither. A failed assertion leaves only this helper;
        // the calling test carries on.
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "canvas", "components": [{"type": "Canvas"}]},
            {"id": "image", "parent": "canvas", )" +
                              transform + R"("components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image", )" +
                              imageFields + "}" + more + "]}]}"))
            << logText();
    }

    // Leaves the frame open so that the caller can read the list, and then close the frame.
    ImDrawList& draw() {
        ImDrawList& list = frame_.begin();
        renderer_.draw(list, 1920, 1080);
        return list;
    }

    // Has the same size that draw() passes to the renderer. Declared before renderer_, it is
    // destroyed after it, so the source of the renderer's font outlives the renderer.
    testing::UiFrame frame_{1920, 1080};
    UiRenderer renderer_;
};

TEST_F(UiRendererTest, ASpriteDrawsItsLooksColourOverItsRect) {
    loadImage(R"("sprite": "red")");
    const Spread red = spreadOf(draw(), IM_COL32(255, 0, 0, 255));
    ASSERT_GT(red.count, 0) << "nothing drawn in the look's colour";
    EXPECT_NEAR(red.x0, 860, 1);
    EXPECT_NEAR(red.y0, 490, 1);
    EXPECT_NEAR(red.x1, 1060, 1);
    EXPECT_NEAR(red.y1, 590, 1);
    // Render() instead of EndFrame(), because GetDrawData() has something to return only after it.
    ImGui::Render();

    // The picture as the player sees it: red inside the rect, the black screen around it.
    const auto pixels = frame_.rasterise(*ImGui::GetDrawData());
    // Pixels read as 0xRRGGBB, unlike the packing of IM_COL32. The second point lies 10 pixels
    // left of the rect's edge at 860.
    EXPECT_EQ(frame_.pixel(pixels, 960, 540), 0xFF0000u);
    EXPECT_EQ(frame_.pixel(pixels, 850, 540), 0x000000u);
}

TEST_F(UiRendererTest, ColourAlphaAndFillAmountShapeWhatIsDrawn) {
    // Expected values follow from the fields: alpha 0.5 × 255 rounds to 128, and a bar filled to
    // 0.25 ends at 860 + 0.25 × 200 = 910.
    const struct {
        const char* what;
        std::string fields;
        ImU32 colour;
        float x1;  // the right edge drawn, or 0 for nothing
    } cases[] = {
        {"half see-through", R"("sprite": "red", "color": [1, 1, 1, 0.5])", IM_COL32(255, 0, 0, 128), 1060},
        {"tinted", R"("sprite": "red", "color": [0.5, 1, 1, 1])", IM_COL32(128, 0, 0, 255), 1060},
        {"a quarter full", R"("sprite": "bar", "fillAmount": 0.25)", IM_COL32(0, 255, 0, 255), 910},
        {"clear, as a fade starts", R"("sprite": "red", "color": [0, 0, 0, 0])", IM_COL32(0, 0, 0, 0), 0},
        {"empty", R"("sprite": "bar", "fillAmount": 0)", IM_COL32(0, 255, 0, 255), 0},
        {"switched off", R"("sprite": "red", "enabled": false)", IM_COL32(255, 0, 0, 255), 0},
        {"no sprite: a rectangle in its colour", R"("sprite": "", "color": [0, 0, 1, 1])",
         IM_COL32(0, 0, 255, 255), 1060},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses the ids "canvas" and "image", so the scene of the case before goes
        // first. The first pass makes this call before it has loaded anything.
        engine().world().unloadScene(1);
        loadImage(c.fields);
        const Spread drawn = spreadOf(draw(), c.colour);
        // Closed before the checks, since both the continue and a failed assertion would otherwise
        // leave the frame open. The spread is a copy and stays valid.
        ImGui::EndFrame();
        // Counts primitives instead of looking for the colour, because a missing colour would not
        // rule out something drawn in another one.
        if (c.x1 == 0) {
            EXPECT_EQ(renderer_.stats().primitives, 0);
            continue;
        }
        ASSERT_GT(drawn.count, 0);
        EXPECT_NEAR(drawn.x0, 860, 1);
        EXPECT_NEAR(drawn.x1, c.x1, 1);
    }
}

TEST_F(UiRendererTest, ATurnedWidgetIsDrawnTurned) {
    // Turned about the centre (960, 540), the rect should cover x 910..1010 and y 440..640.
    loadImage(R"("sprite": "red")", "", R"("transform": {"rotation": [0, 0, 90]}, )");
    const Spread red = spreadOf(draw(), IM_COL32(255, 0, 0, 255));
    ASSERT_GT(red.count, 0);
    EXPECT_NEAR(red.x1 - red.x0, 100, 1) << "a quarter turn stands the 200 × 100 rect on end";
    EXPECT_NEAR(red.y1 - red.y0, 200, 1);
    EXPECT_NEAR((red.x0 + red.x1) / 2, 960, 1) << "about its pivot";
}

TEST_F(UiRendererTest, ADisabledButtonIsDrawnInTheDisabledTint) {
    loadImage(R"("sprite": "red")", R"(, {"type": "Button", "interactable": false})");
    EXPECT_GT(spreadOf(draw(), IM_COL32(128, 0, 0, 128)).count, 0);
    ImGui::EndFrame();
    // Changed on the live component without reloading the scene, so the second draw has to pick
    // the tint afresh.
    component<Button>("image").interactable = true;
    EXPECT_GT(spreadOf(draw(), IM_COL32(255, 0, 0, 255)).count, 0);
}

TEST_F(UiRendererTest, APressedButtonIsTintedAndAnOpenDropdownShowsItsOptionsOverAll) {
    loadImage(R"("sprite": "red")", R"(, {"type": "Button"})");
    // The middle of the image. Presses and releases reach the button when a frame runs, hence a
    // runFrame() before each draw.
    engine().consoleInput().placePointer({960, 540});
    engine().consoleInput().press(EventSystem::kPointerButton);
    engine().runFrame(1.0 / 60);
    EXPECT_GT(spreadOf(draw(), IM_COL32(184, 0, 0, 255)).count, 0) << "held down: the pressed tint";
    ImGui::EndFrame();
    engine().consoleInput().release(EventSystem::kPointerButton);
    engine().runFrame(1.0 / 60);
    EXPECT_GT(spreadOf(draw(), IM_COL32(255, 0, 0, 255)).count, 0) << "let go: its own colour again";
    ImGui::EndFrame();

    // The next scene has a "canvas" of its own, so the first one is dropped. The pointer stays at
    // (960, 540), which is also the middle of the drop-down, covering y 500..580.
    engine().world().unloadScene(1);
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "choice", "parent": "canvas", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 80]},
            {"type": "Dropdown", "options": ["ON", "OFF"], "value": 1}]}]})"))
        << logText();
    const ImU32 chosenRow = IM_COL32(196, 140, 40, 245);
    EXPECT_EQ(spreadOf(draw(), chosenRow).count, 0) << "closed, no options show";
    ImGui::EndFrame();
    // No new placePointer() is needed: the tap lands where the pointer was left.
    engine().consoleInput().tap(EventSystem::kPointerButton);
    engine().runFrame(1.0 / 60);
    engine().runFrame(1.0 / 60);
    ASSERT_NE(EventSystem::current()->openDropdown(), nullptr);
    const Spread row = spreadOf(draw(), chosenRow);
    ASSERT_GT(row.count, 0) << "the chosen option's row is marked";
    // Rows are as high as the control, 80, and start at its lower edge, 580. The value 1 counts
    // from zero, so the marked row "OFF" covers y 660..740.
    EXPECT_NEAR(row.y0, 580 + 80, 1) << "the second row under the drop-down";
    EXPECT_NEAR(row.y1, 580 + 160, 1);
}

TEST_F(UiRendererTest, ASpriteWithNoLookIsAGreyPanelToldOnce) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "one", "parent": "canvas", "components": [{"type": "Image", "sprite": "button_missing"}]},
        {"id": "two", "parent": "canvas", "components": [{"type": "Image", "sprite": "button_missing"}]}]})"))
        << logText();
    // Cleared after loading, so that only messages from drawing are counted. Two images over two
    // draws ask for the missing look four times, yet a single line may name it.
    clearLog();
    EXPECT_GT(spreadOf(draw(), IM_COL32(128, 128, 128, 255)).count, 0);
    ImGui::EndFrame();
    draw();
    ImGui::EndFrame();
    const auto lines = logLines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("button_missing") != std::string::npos; }),
              1)
        << logText();
}

TEST_F(UiRendererTest, ABadLookIsToldAndLeftOut) {
    clearLog();
    const UiLooks looks = UiLooks::fromJson(kLooks, "looks.json");
    // One bad entry must not cost the others: "red" is still found beside it.
    EXPECT_NE(looks.find("red"), nullptr);
    EXPECT_EQ(looks.find("bad"), nullptr);
    EXPECT_NE(logText().find("\"bad\": no shape \"hexagon\""), std::string::npos) << logText();
    clearLog();
    // Text that is not JSON gives an empty table and exactly one log line, not an exception.
    EXPECT_EQ(UiLooks::fromJson("{not json", "broken.json").size(), 0u);
    EXPECT_EQ(logLines().size(), 1u) << logText();
}

TEST_F(UiRendererTest, TextIsDrawnWithinItsRectInItsColour) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "label", "parent": "canvas", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 100]},
            {"type": "Text", "text": "MISSION COMPLETE WITH A LONG LINE THAT WRAPS", "color": [1, 1, 0, 1]}]}]})"))
        << logText();
    const Spread text = spreadOf(draw(), IM_COL32(255, 255, 0, 255));
    // At four vertices a glyph, more than 40 means over ten glyphs; the text has 37 letters. The
    // rect of 400 × 100 covers x 760..1160 and y 490..590, with half a pixel of slack below.
    ASSERT_GT(text.count, 40) << "a quad per glyph";
    EXPECT_GE(text.x0, 760 - 0.5f);
    EXPECT_LE(text.x1, 1160 + 0.5f);
    EXPECT_GE(text.y0, 490 - 0.5f);
    EXPECT_LE(text.y1, 590 + 0.5f);
}

TEST(UiRendererFontTest, TextIsDrawnInTheSizeBakedNearestAtOrAboveItsOwn) {
    ImFontAtlas atlas;
    for (const float size : {14.0f, 32.0f, 60.0f}) {
        ImFontConfig config;
        config.SizePixels = size;
        atlas.AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asking for the texture builds the atlas; the fonts have no usable size before that.
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    // The 32 pixel font is passed in for every case, so the answer has to come from the text's
    // size and not from the font given: size 10 still gets 14.
    ImFont& laidOutIn = *atlas.Fonts[1];
    const struct {
        float size;
        // An exact match is kept (14 gives 14), anything above moves up (15 gives 32), and a size
        // beyond the largest falls back to it (90 gives 60).
        float baked;
    } cases[] = {{10, 14}, {14, 14}, {15, 32}, {31.5f, 32}, {40, 60}, {60, 60}, {90, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(UiRenderer::bakedFor(laidOutIn, c.size)->FontSize, c.baked) << "text of " << c.size;
    }
}

TEST_F(UiRendererTest, TheRadarShowsActiveMarkersWhereTheyLieFromThePlayer) {
    // The radar is 400 across at the centre, 100 m to its edge; the player faces +z (up on the radar).
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "radar", "parent": "canvas", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image", "sprite": "radar"}]},
        {"id": "player", "tag": "Player", "transform": {"position": [10, 0, 10]}},
        {"id": "ahead", "transform": {"position": [10, 0, 60]},
         "components": [{"type": "RadarMarker", "icon": "enemy"}]},
        {"id": "off", "transform": {"position": [60, 0, 10]},
         "components": [{"type": "RadarMarker", "icon": "enemy", "markerActive": false}]}]})"))
        << logText();
    // 200 pixels for 100 m is 2 pixels a metre, so 50 m ahead lies 100 pixels above the centre.
    // The inactive marker is 50 m to the side; if drawn, it would stretch the spread far beyond 40
    // pixels.
    const ImU32 magenta = IM_COL32(255, 0, 255, 255);
    Spread marker = spreadOf(draw(), magenta);
    ImGui::EndFrame();
    ASSERT_GT(marker.count, 0) << "the active marker is drawn, in its icon's colour";
    EXPECT_NEAR((marker.x0 + marker.x1) / 2, 960, 1) << "straight ahead";
    EXPECT_NEAR((marker.y0 + marker.y1) / 2, 540 - 100, 1) << "50 m ahead is half way to the top edge";
    EXPECT_LT(marker.x1 - marker.x0, 40) << "only the one marker";

    // Turned a quarter to the right, the player has the marker on the left; far away, it waits at the edge.
    object("player").transform().setEulerAngles({0, 90, 0});
    // Now 990 m away, far past the look's range of 100, and still expected on the radar. The left
    // edge is at x 760.
    object("ahead").transform().setPosition({10, 0, 1000});
    marker = spreadOf(draw(), magenta);
    ImGui::EndFrame();
    ASSERT_GT(marker.count, 0);
    EXPECT_LT((marker.x0 + marker.x1) / 2, 960 - 150);
    EXPECT_NEAR((marker.y0 + marker.y1) / 2, 540, 1);

    // With the radar kit in the scene its read-out decides: within its range only.
    object("player").transform().setEulerAngles({0, 0, 0});
    object("ahead").transform().setPosition({10, 0, 35});
    // The kit's range takes the place of the look's 100: 25 m of 50 is again half way, 100 pixels
    // up.
    auto& kit = object("radar").addComponent<Radar>();
    kit.player = &object("player");
    kit.range = 50;
    marker = spreadOf(draw(), magenta);
    ImGui::EndFrame();
    ASSERT_GT(marker.count, 0);
    EXPECT_NEAR((marker.y0 + marker.y1) / 2, 540 - 100, 1) << "25 m ahead of a 50 m radar";
    // At 25 m the marker is now out of range and disappears, where the radar without a kit kept a
    // distant one.
    kit.range = 20;
    EXPECT_EQ(spreadOf(draw(), magenta).count, 0) << "beyond the kit's range";
    ImGui::EndFrame();
}

TEST_F(UiRendererTest, TouchControlsDrawWhereTheirLayoutPutsThem) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "controls", "components": [{"type": "TouchControls", "controls": [
            {"name": "Joystick Move", "kind": "Joystick", "x": 0.05, "y": 0.6, "width": 0.2, "height": 0.3,
             "sprite": "stick"},
            {"name": "Look", "kind": "LookArea", "x": 0.5, "y": 0, "width": 0.5, "height": 1, "sprite": "stick"}]}]}]})"))
        << logText();
    // Positions are fractions of the screen: 0.05 × 1920 = 96 and 0.6 × 1080 = 648. The look area
    // has the same sprite and begins at x 960, so drawing it would push the right bound past that.
    const Spread stick = spreadOf(draw(), IM_COL32(0, 0, 255, 255));
    ImGui::EndFrame();
    ASSERT_GT(stick.count, 0);
    // A circle as wide as the control is high, in the middle of its box: x 96..480, y 648..972.
    EXPECT_NEAR((stick.x0 + stick.x1) / 2, 288, 1);
    EXPECT_NEAR((stick.y0 + stick.y1) / 2, 810, 1);
    EXPECT_NEAR(stick.y1 - stick.y0, 324, 2);
    EXPECT_LT(stick.x1, 960) << "the look area shows nothing";
}

}  // namespace
}  // namespace platform
