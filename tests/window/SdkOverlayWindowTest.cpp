/*
 * Covers the game with a full-screen ad in a real window, then checks the drawn pixels and where
 * clicks end up. Frames are stepped by hand, and a click queued through the session is seen by the
 * input snapshot only once the next frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/sdk/AdScreen.h"
#include "support/TestWindow.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(SdkOverlayWindowTest, AFullScreenAdIsDrawnOverTheGameAndKeepsItsClicksFromIt) {
    testing::TestWindow window(640, 360);
    SKIP_WITHOUT_WINDOW(window);
    Engine& engine = window.engine();
    int closed = 0;
    const std::uint64_t token =
        AdScreen::cover({"unity", "interstitial", "Interstitial_Android", [&] { ++closed; }, {}});
    // The token identifies this cover and is what uncover needs later, so a zero ends the test
    // here.
    ASSERT_NE(token, 0u);
    engine.runFrame(kFrame);
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> pixels = window.session().renderer()->readPixels(width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height * 4));
    // A corner of the ad's own background, where no text lies.
    const std::size_t corner =
        (static_cast<std::size_t>(height - 4) * static_cast<std::size_t>(width) + 4) * 4;
    EXPECT_EQ(std::vector<int>(pixels.begin() + static_cast<long>(corner),
                               pixels.begin() + static_cast<long>(corner) + 3),
              (std::vector<int>{0x1B, 0x24, 0x30}));

    std::string why;
    ASSERT_TRUE(window.session().click(10, 350, why)) << why;
    engine.runFrame(kFrame);
    EXPECT_FALSE(Input::getButtonDown("Pointer")) << "the click went through the ad to the game";
    // A click spans two frames, press then release. Both must pass while the ad is still up, or
    // the release would be left over for the game.
    engine.runFrame(kFrame);
    EXPECT_FALSE(Input::getButtonUp("Pointer")) << "nor its release";
    EXPECT_EQ(closed, 0) << "no close before the delay";

    AdScreen::uncover(token);
    ASSERT_TRUE(window.session().click(10, 350, why)) << why;
    engine.runFrame(kFrame);
    EXPECT_TRUE(Input::getButtonDown("Pointer")) << "with nothing over it the game has the click";
}

}  // namespace
}  // namespace platform
