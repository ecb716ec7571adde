/*
 * Puts fingers on a virtual screen and checks what the touch controls answer for axes and buttons.
 * FingerFeed queues touches for the next frame, the console input plays the keyboard, and the
 * static TouchControls queries give the combined result. A change therefore has to be followed by
 * a frame before it is read. Much of the file turns on ownership: a finger belongs to the control
 * it landed on until it lifts, wherever it slides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/touch/FingerFeed.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

// On a 1000 x 1000 screen: the joystick spans 100..300 x 600..800 (centre 200, 700; reach 100), the right
// half is the look area, and two buttons sit on it, "Fire" at 800..900 x 700..800 and "Zoom" at
// 800..900 x 500..600, the fire button shown by its own widget.
constexpr const char* kLayout = R"({"objects": [
    {"id": "fireWidget"},
    {"id": "controls", "components": [{"type": "TouchControls", "lookSensitivity": 0.1, "controls": [
        {"name": "Joystick Move", "kind": "Joystick", "x": 0.1, "y": 0.6, "width": 0.2, "height": 0.2},
        {"name": "Mouse", "kind": "LookArea", "x": 0.5, "y": 0, "width": 0.5, "height": 1},
        {"name": "Fire", "kind": "Button", "x": 0.8, "y": 0.7, "width": 0.1, "height": 0.1,
         "object": "fireWidget"},
        {"name": "Zoom", "kind": "Button", "x": 0.8, "y": 0.5, "width": 0.1, "height": 0.1}]}]}
]})";

class TouchControlsTest : public testing::ModelFixture {
  protected:
    void SetUp() override {
        // The layout is given in fractions of the screen, so this size turns 0.1 into 100 pixels
        // and fixes the coordinates used throughout.
        Screen::setSize(1000, 1000);
        ASSERT_TRUE(loadScene(kLayout)) << logText();
        runFrames(1);
    }

    TouchControls& controls() { return component<TouchControls>("controls"); }

    // Initialised after the base class and before SetUp(), so the base must already have made the
    // engine. The engine owns the feed, which is why a reference is kept.
    testing::FingerFeed& fingers = testing::FingerFeed::attach();
};

TEST_F(TouchControlsTest, TheJoystickGivesTheFingersOffsetFromItsCentreWithUpPositive) {
    struct Case {
        Vector2 at;
        float x;
        float y;
    };
    // The offset from the centre is divided by the reach: (250 - 200) / 100 = 0.5. Screen y grows
    // downwards and is turned over, so 650 gives (700 - 650) / 100 = 0.5.
    for (const Case& c : {Case{{200, 700}, 0, 0}, Case{{300, 700}, 1, 0}, Case{{250, 700}, 0.5f, 0},
                          Case{{200, 650}, 0, 0.5f}, Case{{150, 750}, -0.5f, -0.5f}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        fingers.down(1, c.at);
        runFrames(1);
        EXPECT_NEAR(TouchControls::getAxis("Joystick Move X"), c.x, 1e-5f);
        EXPECT_NEAR(TouchControls::getAxis("Joystick Move Y"), c.y, 1e-5f);
        fingers.up(1);
        runFrames(1);
        EXPECT_EQ(TouchControls::getAxis("Joystick Move X"), 0) << "a lifted finger steers nothing";
    }

    // The finger keeps the stick as it slides out, at full reach; the snapshot's value adds to it, within 1.
    fingers.down(1, {250, 700});
    runFrames(1);
    // 400 pixels from the centre is held to 1. The point also lies in the look area, so the zero
    // for "Mouse X" shows that sliding there does not change the finger's owner.
    fingers.move(1, {600, 700});
    runFrames(1);
    EXPECT_NEAR(TouchControls::getAxis("Joystick Move X"), 1, 1e-5f);
    EXPECT_EQ(TouchControls::getAxis("Mouse X"), 0) << "a finger on the stick does not look about";
    fingers.move(1, {250, 700});
    Engine::current().consoleInput().setAxis("Joystick Move X", 0.8f);
    runFrames(1);
    // The finger's 0.5 and the console's 0.8 add up to 1.3, which is held to 1.
    EXPECT_EQ(TouchControls::getAxis("Joystick Move X"), 1);
    EXPECT_EQ(TouchControls::getAxisRaw("Joystick Move X"), 1);
}

TEST_F(TouchControlsTest, TwoFingersHoldTwoButtonsAndEachGoesDownOnce) {
    fingers.down(1, {850, 750});
    fingers.down(2, {850, 550});
    runFrames(1);
    EXPECT_TRUE(TouchControls::getButton("Fire"));
    EXPECT_TRUE(TouchControls::getButtonDown("Fire"));
    EXPECT_TRUE(TouchControls::getButton("Zoom"));
    EXPECT_TRUE(TouchControls::getButtonDown("Zoom"));
    // Both buttons lie on top of the look area, yet their fingers do not reach it.
    EXPECT_EQ(TouchControls::getAxis("Mouse X"), 0);

    // Nothing new is fed in this frame; a finger stays down until its end is reported.
    runFrames(1);
    EXPECT_TRUE(TouchControls::getButton("Fire"));
    EXPECT_FALSE(TouchControls::getButtonDown("Fire")) << "down only in the frame it went down";

    fingers.up(1);
    runFrames(1);
    EXPECT_FALSE(TouchControls::getButton("Fire"));
    EXPECT_TRUE(TouchControls::getButton("Zoom")) << "the other finger still holds its button";

    // The keyboard's press of a button a finger already holds is no second press.
    Engine::current().consoleInput().press("Zoom");
    runFrames(1);
    EXPECT_TRUE(TouchControls::getButton("Zoom"));
    EXPECT_FALSE(TouchControls::getButtonDown("Zoom"));
    fingers.up(2);
    runFrames(1);
    EXPECT_TRUE(TouchControls::getButton("Zoom")) << "the keyboard still holds it";
}

TEST_F(TouchControlsTest, ALookFingerTurnsByItsMovementAndPressesNoButtonItCrosses) {
    fingers.down(1, {600, 500});
    runFrames(1);
    EXPECT_EQ(TouchControls::getAxisRaw("Mouse X"), 0) << "no movement in the frame it lands";
    fingers.move(1, {650, 480});
    runFrames(1);
    // 50 pixels to the right at a sensitivity of 0.1 gives 5. Going from 500 up to 480 gives 20 x
    // 0.1 = 2, positive for upwards.
    EXPECT_NEAR(TouchControls::getAxisRaw("Mouse X"), 5, 1e-4f);
    EXPECT_NEAR(TouchControls::getAxisRaw("Mouse Y"), 2, 1e-4f) << "up the screen looks up";
    runFrames(1);
    EXPECT_EQ(TouchControls::getAxisRaw("Mouse X"), 0) << "a finger at rest turns nothing";
    // This point is inside "Fire", but the finger landed on the look area and remains its finger.
    fingers.move(1, {850, 750});
    runFrames(1);
    EXPECT_FALSE(TouchControls::getButton("Fire"));
}

TEST_F(TouchControlsTest, AButtonWhoseWidgetIsHiddenTakesNoTouch) {
    object("fireWidget").setActive(false);
    fingers.down(1, {850, 750});
    runFrames(1);
    EXPECT_FALSE(TouchControls::getButton("Fire"));
    // The finger landed where the hidden button would be, so the look area beneath took it: 10
    // pixels x 0.1 = 1.
    fingers.move(1, {860, 750});
    runFrames(1);
    EXPECT_NEAR(TouchControls::getAxisRaw("Mouse X"), 1, 1e-4f) << "the finger is the look area's instead";
}

TEST_F(TouchControlsTest, ButtonsAnnounceTheirPressAndReleaseOnce) {
    std::vector<std::string> heard;
    // Index 2 is "Fire", the third entry in kLayout, so reordering the layout would move these
    // listeners to another control.
    controls().controls[2].onPress.addListener([&heard] { heard.emplace_back("press"); });
    controls().controls[2].onRelease.addListener([&heard] { heard.emplace_back("release"); });
    fingers.down(1, {850, 750});
    runFrames(3);
    fingers.up(1);
    runFrames(2);
    // A press from the console raises the same events as a finger, which gives the second pair.
    Engine::current().consoleInput().tap("Fire");
    runFrames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "release", "press", "release"}));
}

TEST_F(TouchControlsTest, AnAxisThatIsNotANumberReadsAsZeroAndIsReportedOnce) {
    clearLog();
    for (int frame = 0; frame < 3; ++frame) {
        // The feed drops its values once they are delivered, so the bad one is sent again for each
        // frame. Three bad frames still leave one line in the log.
        fingers.axis("Joystick Move X", std::numeric_limits<float>::quiet_NaN());
        runFrames(1);
        EXPECT_EQ(TouchControls::getAxis("Joystick Move X"), 0);
    }
    EXPECT_EQ(logged("Joystick Move X is not a finite number"), 1u) << logText();
    // A coordinate that is not a number gets a report of its own, apart from the one for the axis.
    fingers.down(1, {std::numeric_limits<float>::quiet_NaN(), 700});
    runFrames(1);
    EXPECT_FALSE(TouchControls::getButton("Fire"));
    EXPECT_EQ(logged("touch 1 x is not a finite number"), 1u) << logText();
}

TEST_F(TouchControlsTest, WithoutControlsTheQueriesAnswerFromTheSnapshot) {
    world().destroy(object("controls"));
    // The removal is complete once a frame has run, and the list of current controls is empty from
    // then on.
    runFrames(1);
    ASSERT_TRUE(TouchControls::current.empty());
    Engine::current().consoleInput().press("Fire");
    Engine::current().consoleInput().setAxis("Mouse X", 2);
    fingers.down(1, {850, 750});
    runFrames(1);
    EXPECT_TRUE(TouchControls::getButton("Fire"));
    EXPECT_TRUE(TouchControls::getButtonDown("Fire"));
    // The console's value comes through as it is, neither scaled by the look sensitivity nor held
    // to 1.
    EXPECT_EQ(TouchControls::getAxis("Mouse X"), 2);
    // The finger is still down where "Fire" used to be, so once the key is up, it is the one thing
    // that could hold the button.
    Engine::current().consoleInput().release("Fire");
    runFrames(1);
    EXPECT_FALSE(TouchControls::getButton("Fire")) << "the finger alone presses nothing without controls";
}

}  // namespace
}  // namespace platform
