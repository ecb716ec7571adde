/*
 * Draws known shapes and text through a hidden window's renderer, then checks the pixels that come
 * back, directly or by way of a PNG. Each test opens its own window and skips when there is none,
 * registers overlays, renders one frame and samples points whose colour follows from the shapes'
 * coordinates. Overlays have to be added before the render call that should show them.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "support/TestWindow.h"

namespace platform {
namespace {

using Pixel = std::array<unsigned char, 4>;

// Expects tightly packed RGBA with the top row first and does no bounds check. At width 320, (50,
// 25) starts at byte (25 * 320 + 50) * 4 = 32200.
Pixel pixelAt(const std::vector<unsigned char>& pixels, int width, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

// Overlays draw in screen pixels from the top left, over the 3D view, in the order they were added.
TEST(FrameRendererTest, OverlaysAreDrawnWhereAndInTheOrderTheyWereAdded) {
    testing::TestWindow window(320, 180);
    SKIP_WITHOUT_WINDOW(window);
    FrameRenderer& renderer = *window.session().renderer();
    bool sceneFirst = false;
    bool overlayAfterScene = false;
    renderer.setSceneView([&](int width, int height) { sceneFirst = width == 320 && height == 180; });
    renderer.addOverlay([&](ImDrawList& list, int, int) {
        // Copies the flag the scene callback sets, so it stays false if the overlay ran first or
        // the scene was given another size.
        overlayAfterScene = sceneFirst;
        list.AddRectFilled(ImVec2(40, 20), ImVec2(120, 60), IM_COL32(255, 0, 0, 255));
        // Overlaps the red rectangle from (100, 40) to (120, 60); the sample at (110, 50) falls
        // there and shows which was drawn last.
        list.AddRectFilled(ImVec2(100, 40), ImVec2(160, 100), IM_COL32(0, 0, 255, 255));
    });
    renderer.addOverlay([](ImDrawList& list, int, int) {
        list.AddRectFilled(ImVec2(150, 90), ImVec2(200, 120), IM_COL32(0, 255, 0, 128));
    });
    renderer.render(320, 180, 1.0f / 60);
    EXPECT_TRUE(overlayAfterScene);
    int width = 0;
    int height = 0;
    const auto pixels = renderer.readPixels(width, height);
    // Fatal checks, because the sampling below indexes the buffer on the strength of this size.
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 180);
    struct Case {
        int x, y;
        Pixel colour;
        const char* what;
    };
    // Alpha 128 keeps 128/255 of the green and lets 127/255 of what lies beneath through: over
    // blue that gives (0, 128, 127), over black (0, 128, 0). An upside-down image would fail at
    // the red sample, as its mirrored row is empty.
    for (const Case& c : {Case{50, 25, {255, 0, 0, 255}, "the red rectangle, near the top left"},
                          Case{110, 50, {0, 0, 255, 255}, "blue drawn over red"},
                          Case{155, 95, {0, 128, 127, 255}, "half-transparent green over blue"},
                          Case{180, 110, {0, 128, 0, 255}, "half-transparent green over the clear"},
                          Case{10, 170, {0, 0, 0, 255}, "the clear colour, bottom left"}}) {
        const Pixel got = pixelAt(pixels, width, c.x, c.y);
        // Alpha is left out of the comparison, and a difference of 2 allows for rounding in the
        // blend.
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(got[channel], c.colour[channel], 2) << c.what << ", channel " << channel;
        }
    }
    EXPECT_GE(renderer.statistics().uiDrawCalls, 1);
}

// Counts bright pixels inside and outside the area the word may occupy, so the test does not
// depend on exact glyph shapes.
TEST(FrameRendererTest, TextIsDrawnWithTheBakedFont) {
    testing::TestWindow window(320, 180);
    SKIP_WITHOUT_WINDOW(window);
    FrameRenderer& renderer = *window.session().renderer();
    ImFont* font = ImGuiHost::nearestFont(30);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FontSize, 32) << "the nearest size the fonts file bakes";
    renderer.addOverlay([font](ImDrawList& list, int, int) {
        list.AddText(font, font->FontSize, ImVec2(10, 10), IM_COL32(255, 255, 255, 255), "STRIKE");
    });
    renderer.render(320, 180, 1.0f / 60);
    int width = 0;
    int height = 0;
    const auto pixels = renderer.readPixels(width, height);
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // White text on black makes the red channel enough; faint antialiased edges below half
            // brightness are not counted.
            const bool on = pixelAt(pixels, width, x, y)[0] > 128;
            // Six letters at no more than 32 pixels each, and 40 rows for the line: x 10 to 201, y
            // 10 to 49. That is 7680 pixels, so the upper limit below, half of them, is 3840.
            const bool inside = x >= 10 && x < 10 + 6 * 32 && y >= 10 && y < 10 + 40;
            (inside ? lit : litOutside) += on ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 300) << "the letters are drawn, not only a box or nothing";
    EXPECT_LT(lit, 6 * 32 * 40 / 2) << "the letters are not a filled block";
    EXPECT_EQ(litOutside, 0);
}

TEST(FrameRendererTest, AScreenshotIsThePngOfTheLastFrameTopRowFirst) {
    testing::TestWindow window(200, 100);
    SKIP_WITHOUT_WINDOW(window);
    FrameRenderer& renderer = *window.session().renderer();
    testing::TemporaryDirectory directory("shot");
    std::string why;
    // Asked before the first render on purpose: it must fail and give its reason.
    EXPECT_FALSE(renderer.screenshot(directory / "early.png", why));
    EXPECT_EQ(why, "no frame has been drawn yet");

    renderer.addOverlay([](ImDrawList& list, int width, int) {
        list.AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(width), 10), IM_COL32(255, 255, 0, 255));
    });
    renderer.render(200, 100, 1.0f / 60);
    ASSERT_TRUE(renderer.screenshot(directory / "frame.png", why)) << why;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels yields RGBA whatever the file stores; `channels` receives the file's
    // own count.
    unsigned char* image = stbi_load((directory / "frame.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(image, nullptr);
    const std::vector<unsigned char> pixels(image, image + static_cast<std::size_t>(width * height * 4));
    stbi_image_free(image);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    // The strip covers rows 0 to 9, so row 2 is yellow and row 97 black; a flipped image would
    // swap them. The parentheses around Pixel keep the macro from splitting its arguments at the
    // commas in the braces.
    EXPECT_EQ(pixelAt(pixels, width, 100, 2), (Pixel{255, 255, 0, 255})) << "the yellow strip is at the top";
    EXPECT_EQ(pixelAt(pixels, width, 100, 97), (Pixel{0, 0, 0, 255}));

    // The directory does not exist, and the renderer is expected to report the full path rather
    // than create it.
    EXPECT_FALSE(renderer.screenshot(directory / "missing" / "frame.png", why));
    EXPECT_EQ(why, "cannot write " + (directory / "missing" / "frame.png").string());
}

}  // namespace
}  // namespace platform
