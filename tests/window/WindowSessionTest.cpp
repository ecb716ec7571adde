/*
 * Drives a window session inside the test process and watches its effect on the screen size, the
 * input snapshot and the renderer. Clicks, keys and a close request are queued first and take
 * effect when the engine runs its next frame, so each check follows a runFrame. Calls that can be
 * refused return false or null and put the reason in a string. Each test first skips when no
 * window could be opened, because everything after that uses one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "support/TemporaryDirectory.h"
#include "support/TestWindow.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(WindowSessionTest, OpeningSetsTheScreenSizeAndEveryFrameIsDrawn) {
    testing::TestWindow window(320, 180);
    SKIP_WITHOUT_WINDOW(window);
    // Compared with the window's size in pixels, which on a high density display can be larger
    // than the 320x180 asked for.
    EXPECT_EQ(Screen::width(), window.session().window().pixelWidth());
    EXPECT_EQ(Screen::height(), window.session().window().pixelHeight());
    int drawn = 0;
    window.session().renderer()->setSceneView([&drawn](int, int) { ++drawn; });
    window.engine().runFrame(kFrame);
    window.engine().runFrame(kFrame);
    EXPECT_EQ(drawn, 2);
}

TEST(WindowSessionTest, AClickReachesTheSnapshotAsThePointerDownForOneFrame) {
    testing::TestWindow window(320, 180);
    SKIP_WITHOUT_WINDOW(window);
    std::string why;
    ASSERT_TRUE(window.session().click(80, 30, why)) << why;
    Engine& engine = window.engine();
    engine.runFrame(kFrame);
    // Clicks are given in window units and the pointer is reported in pixels. If the window is 640
    // pixels wide the scale is 2, and the click at 80, 30 is read as 160, 60.
    const float scale = static_cast<float>(window.session().window().pixelWidth()) / 320;
    EXPECT_EQ(Input::pointerPosition(), (Vector2{80 * scale, 30 * scale}));
    EXPECT_TRUE(Input::getButtonDown("Pointer"));
    EXPECT_FALSE(Input::getButton("Fire"));
    // The release arrives a frame after the press, and by the third frame the button is neither
    // down nor held.
    engine.runFrame(kFrame);
    EXPECT_TRUE(Input::getButtonUp("Pointer"));
    engine.runFrame(kFrame);
    EXPECT_FALSE(Input::getButton("Pointer"));

    // Valid x values run from 0 to 319, so a point at the width itself is already outside.
    EXPECT_FALSE(window.session().click(320, 10, why));
    EXPECT_EQ(why, "the point is outside the 320x180 window");
}

TEST(WindowSessionTest, KeysGoThroughTheKeyMapAsRealOnesWould) {
    testing::TestWindow window;
    SKIP_WITHOUT_WINDOW(window);
    WindowSession& session = window.session();
    Engine& engine = window.engine();
    std::string why;
    ASSERT_TRUE(session.key("W", WindowCommands::KeyAction::Tap, why)) << why;
    engine.runFrame(kFrame);
    EXPECT_EQ(Input::getAxis("Joystick Move Y"), 1);
    engine.runFrame(kFrame);
    EXPECT_EQ(Input::getAxis("Joystick Move Y"), 0) << "a tap is down for one frame";

    ASSERT_TRUE(session.key("Left Shift", WindowCommands::KeyAction::Down, why)) << why;
    // Two frames, because a tap would be over by the second; only a key that is held still reads
    // as down.
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_TRUE(Input::getButton("Sprint")) << "held until let go";
    ASSERT_TRUE(session.key("Left Shift", WindowCommands::KeyAction::Up, why)) << why;
    engine.runFrame(kFrame);
    EXPECT_TRUE(Input::getButtonUp("Sprint"));

    // An unknown key name is refused at once, with no frame needed, and the reason quotes the
    // name.
    EXPECT_FALSE(session.key("Hyperspace", WindowCommands::KeyAction::Tap, why));
    EXPECT_EQ(why, "no key \"Hyperspace\"");
}

TEST(WindowSessionTest, TheStatisticsKeyShowsTheFrameFigures) {
    testing::TestWindow window;
    SKIP_WITHOUT_WINDOW(window);
    std::string why;
    // The figures must start hidden, or the check after the tap would prove nothing about the key.
    ASSERT_FALSE(window.session().renderer()->showStatistics());
    ASSERT_TRUE(window.session().key("F3", WindowCommands::KeyAction::Tap, why)) << why;
    window.engine().runFrame(kFrame);
    EXPECT_TRUE(window.session().renderer()->showStatistics());
}

TEST(WindowSessionTest, TheGamesQuitClosesTheWindow) {
    testing::TestWindow window;
    SKIP_WITHOUT_WINDOW(window);
    window.engine().runFrame(kFrame);
    Device::quit();
    window.engine().runFrame(kFrame);
    EXPECT_TRUE(window.session().ended());
    // Once the session has ended there is no renderer, so code that runs after a close has to
    // expect null.
    EXPECT_EQ(window.session().renderer(), nullptr);
    std::string why;
    EXPECT_FALSE(window.session().screenshot("/tmp/never.png", why));
    EXPECT_EQ(why, "the window is closed");
    EXPECT_FALSE(window.session().key("W", WindowCommands::KeyAction::Tap, why));
    window.engine().runFrame(kFrame);  // frames still run, undrawn
}

TEST(WindowSessionTest, TheCloseButtonClosesTheWindowAtTheNextInputStep) {
    testing::TestWindow window;
    SKIP_WITHOUT_WINDOW(window);
    SDL_Event close{};
    close.type = SDL_QUIT;
    // SDL returns a negative number on failure. The push only queues the event, so the session is
    // still open until a frame handles it.
    ASSERT_GE(SDL_PushEvent(&close), 0);
    EXPECT_FALSE(window.session().ended());
    window.engine().runFrame(kFrame);
    EXPECT_TRUE(window.session().ended());
}

TEST(WindowSessionTest, ASecondWindowIsRefusedWhileOneIsOpen) {
    testing::TestWindow first;
    SKIP_WITHOUT_WINDOW(first);
    std::string why;
    // One window at a time: the second open returns null and gives the reason, and the first has
    // to stay in scope for that.
    EXPECT_EQ(Window::open(WindowSettings{}, why), nullptr);
    EXPECT_EQ(why, "a window is already open");
}

}  // namespace
}  // namespace platform
