/*
 * Feeds axes and buttons into the console input source, runs frames, and compares the fields of
 * the InputControl bridge with those of the FPSPlayer on the same object. The stored "Automatic"
 * setting picks between manual fire, where the button reaches the player, and automatic fire,
 * where the aim does the firing. The toggle calls back into the bridge, which stores the setting
 * and shows or hides the shoot button. Input set on the source needs at least one frame before it
 * can be seen in the fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frontend/FrontendFixture.h"
#include "missions/InputControl.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace {

// The player with its bridge, the automatic-fire switch bound to it, the shoot button, the touch controls,
// and whatever a test puts 5 m in front of the player's eye.
std::string scene(std::string_view extra = "") {
    // The extra text lands inside the objects array right after the last object, so it has to
    // begin with a comma when it isn't empty.
    return std::string(R"({"objects": [
        {"id": "player", "tag": "Player", "components": [{"type": "FPSPlayer", "automaticKey": "Automatic"},
            {"type": "InputControl", "_atuomaticBtn": "autoToggle", "Shootbtn": "shootButton"}]},
        {"id": "eye", "parent": "player", "transform": {"position": [0, 0.7, 0]}, "components": [{"type": "Camera"}]},
        {"id": "autoToggle", "components": [{"type": "Toggle", "isOn": false,
            "onValueChanged": [{"target": "player", "call": "InputControl.AutomaticBtn"}]}]},
        {"id": "shootButton"},
        {"id": "controls", "components": [{"type": "TouchControls"}]})") +
           std::string(extra) + "]}";
}

class InputControlTest : public frontend::testing::FrontendFixture {
  protected:
    void load(int automatic, std::string_view extra = "") {
        // Stored before the scene loads, so that the bridge meets the setting in its first frame.
        Prefs::setInt("Automatic", automatic);
        // A fatal assertion returns from load() alone; the calling test carries on after it.
        ASSERT_TRUE(loadScene(scene(extra))) << logText();
        runFrames(1);
    }
    InputControl& bridge() { return component<InputControl>("player"); }
    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    ConsoleInputSource& input() { return engine().consoleInput(); }
};

TEST_F(InputControlTest, TheJoystickLosesItsDeadZoneAndStillReachesFullSpeed) {
    struct Case {
        // The expected values follow the stick's direction times (length - 0.2) / 0.8. A push of
        // 0.6 gives 0.4 / 0.8 = 0.5, and (-0.36, 0.48), also 0.6 long, gives (-0.3, 0.4) with its
        // direction kept. (0.1, 0.1) is about 0.14 long and falls inside the dead zone, as does a
        // push of exactly 0.2. A push of 2 gives 1.8 / 0.8 = 2.25.
        float x;
        float y;
        float moveX;
        float moveY;
    };
    load(0);
    for (const Case& c :
         {Case{0.1f, 0.1f, 0, 0}, Case{0.2f, 0, 0, 0}, Case{1, 0, 1, 0}, Case{0.6f, 0, 0.5f, 0},
          Case{0, -1, 0, -1}, Case{-0.36f, 0.48f, -0.3f, 0.4f}, Case{2, 0, 2.25f, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        input().setAxis("Joystick Move X", c.x);
        input().setAxis("Joystick Move Y", c.y);
        runFrames(1);
        // A stick pushed past its rim (the keyboard's 2) is clamped only in the components.
        EXPECT_NEAR(bridge().moveInput.x, c.moveX, 1e-5f);
        EXPECT_NEAR(bridge().moveInput.y, c.moveY, 1e-5f);
        // For the push of 2, moveInput keeps 2.25 while moveX stops at 1. An upper bound is enough
        // here because no row goes below -1.
        EXPECT_NEAR(bridge().moveX, std::min(c.moveX, 1.0f), 1e-5f);
        EXPECT_NEAR(bridge().moveY, c.moveY, 1e-5f);
        EXPECT_EQ(player().moveX, bridge().moveX) << "the kit's player moves by it";
        EXPECT_EQ(player().moveY, bridge().moveY);
    }
}

TEST_F(InputControlTest, EachControlReachesItsFieldAndThePlayers) {
    load(0);
    struct Case {
        const char* button;
        // Member pointers let one loop check the same control on both objects: the first names the
        // bridge's field, the second the player's.
        bool InputControl::*held;
        bool FPSPlayer::*kit;
        // True for the press fields, which hold for a single frame and drop while the button is
        // still down; the hold fields stay set until the release.
        bool onlyTheFirstFrame;
    };
    for (const Case& c :
         {Case{"Fire", &InputControl::fireHold, &FPSPlayer::fireHold, false},
          Case{"Fire", &InputControl::firePress, &FPSPlayer::firePress, true},
          Case{"Fire Mode", &InputControl::fireModePress, &FPSPlayer::fireModePress, true},
          Case{"Zoom", &InputControl::zoomHold, &FPSPlayer::zoomHold, false},
          Case{"Zoom", &InputControl::zoomPress, &FPSPlayer::zoomPress, true},
          Case{"Sprint", &InputControl::sprintHold, &FPSPlayer::sprintHold, false},
          Case{"Use", &InputControl::useHold, &FPSPlayer::useHold, false},
          Case{"Throw Grenade", &InputControl::grenadeHold, &FPSPlayer::grenadeHold, false},
          Case{"Select Next Weapon", &InputControl::selectNextPress, &FPSPlayer::selectNextPress, true},
          Case{"Select Previous Weapon", &InputControl::selectPrevPress, &FPSPlayer::selectPrevPress,
               true}}) {
        SCOPED_TRACE(c.button);
        input().press(c.button);
        runFrames(1);
        EXPECT_TRUE(bridge().*c.held);
        EXPECT_TRUE(player().*c.kit);
        runFrames(1);
        EXPECT_EQ(bridge().*c.held, !c.onlyTheFirstFrame) << "the frame after";
        EXPECT_EQ(player().*c.kit, !c.onlyTheFirstFrame);
        // Fire and Zoom each appear in two rows, so the button must be let go and a frame run
        // before the next row can count as a new press.
        input().release(c.button);
        runFrames(1);
        EXPECT_FALSE(bridge().*c.held);
        EXPECT_FALSE(player().*c.kit);
    }
    // The look axes pass through unchanged, with neither the dead zone nor the scaling of the
    // movement stick.
    input().setAxis("Mouse X", 3);
    input().setAxis("Mouse Y", -2);
    runFrames(1);
    EXPECT_EQ(bridge().lookX, 3);
    EXPECT_EQ(bridge().lookY, -2);
    EXPECT_EQ(player().lookX, 3);
    EXPECT_EQ(player().lookY, -2);
}

TEST_F(InputControlTest, InAutomaticFireTheFireButtonDoesNothingAndTheAimFires) {
    // The barrel sits 5 m ahead at the eye's height of 0.7 but starts inactive, so the first half
    // of the test has nothing to aim at.
    load(1, R"(, {"id": "barrel", "active": false, "transform": {"position": [0, 0.7, 5]},
        "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject"}]})");
    input().press("Fire");
    runFrames(2);
    EXPECT_FALSE(bridge().fireHold);
    EXPECT_FALSE(bridge().firePress);
    EXPECT_FALSE(player().fireHold) << "the fire button does not reach the kit";

    object("barrel").setActive(true);
    // With the button released before these frames, the aim is the one thing left that can set the
    // player's fire fields.
    input().release("Fire");
    runFrames(2);
    EXPECT_TRUE(player().fireHold) << "the crosshair rests on a barrel";
    EXPECT_TRUE(player().firePress);
    EXPECT_FALSE(bridge().fireHold) << "the bridge leaves its own fire fields alone";
}

TEST_F(InputControlTest, TheSwitchShowsTheStoredSettingAndStoresItsOwn) {
    load(1);
    EXPECT_TRUE(component<Toggle>("autoToggle").isOn());
    EXPECT_FALSE(object("shootButton").activeSelf());

    // Changing the toggle runs its onValueChanged call to AutomaticBtn. No frame runs before the
    // checks, so the setting and the shoot button must change within this call.
    component<Toggle>("autoToggle").setIsOn(false);
    EXPECT_EQ(Prefs::getInt("Automatic"), 0);
    EXPECT_TRUE(object("shootButton").activeSelf()) << "at once";
    input().press("Fire");
    runFrames(1);
    EXPECT_TRUE(player().fireHold) << "manual fire from the next frame";

    component<Toggle>("autoToggle").setIsOn(true);
    EXPECT_EQ(Prefs::getInt("Automatic"), 1);
    EXPECT_FALSE(object("shootButton").activeSelf());

    // Writing the preference directly bypasses the toggle, so UpdateAutoFire() is what brings the
    // toggle and the shoot button into line with it.
    Prefs::setInt("Automatic", 0);
    bridge().UpdateAutoFire();
    EXPECT_FALSE(component<Toggle>("autoToggle").isOn());
    EXPECT_TRUE(object("shootButton").activeSelf());
}

TEST_F(InputControlTest, ResettingTheAimStoresAutomaticFireASecondLaterAndTouchesNoWidget) {
    load(0);
    bridge().ResetRaycast();
    // The two runs bracket the delay: at 0.9 s the setting is still 0, at 1.1 s it is 1.
    runFor(0.9);
    EXPECT_EQ(Prefs::getInt("Automatic"), 0);
    runFor(0.2);
    EXPECT_EQ(Prefs::getInt("Automatic"), 1);
    EXPECT_FALSE(component<Toggle>("autoToggle").isOn());
    EXPECT_TRUE(object("shootButton").activeSelf());
}

TEST_F(InputControlTest, ARestartingPlayerGetsNoInputAndFireLetGo) {
    load(0);
    input().press("Fire");
    runFrames(1);
    // Fire has to be held at this point, or the later check that it was let go would prove
    // nothing.
    ASSERT_TRUE(player().fireHold);
    player().restarting = true;
    input().press("Sprint");
    // A full push would normally give moveY 1, so the 0 expected below shows that the axis was not
    // read in the restarting frame.
    input().setAxis("Joystick Move Y", 1);
    runFrames(1);
    EXPECT_FALSE(bridge().fireHold);
    EXPECT_FALSE(player().fireHold);
    EXPECT_FALSE(bridge().sprintHold) << "nothing else is read";
    EXPECT_EQ(bridge().moveY, 0);
}

TEST_F(InputControlTest, AcceleratedInputGrowsWithTheSquareAtSixtyFramesASecond) {
    load(0);
    runFor(1);
    // The results fit value * |value| * frame time * 60. At 60 frames a second 0.5 gives 0.25, and
    // -1 keeps its sign; at 30 the factor doubles and 0.5 gives 0.25 * 2 = 0.5. Each rate runs for
    // a full second before it is measured.
    EXPECT_NEAR(bridge().AccelerateInput(0.5f), 0.25f, 1e-3f);
    EXPECT_NEAR(bridge().AccelerateInput(-1), -1, 1e-3f);
    EXPECT_EQ(bridge().AccelerateInput(0), 0);
    runFor(1, 1.0 / 30);
    EXPECT_NEAR(bridge().AccelerateInput(0.5f), 0.5f, 1e-3f) << "twice the step at half the frame rate";
}

}  // namespace
