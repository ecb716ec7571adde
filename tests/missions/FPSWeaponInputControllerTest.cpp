/*
 * Checks the object that keeps the weapon buttons' state, both through touch control events and by
 * direct calls. Pressing the named control raises a scene event that sets the fire flag, and
 * releasing it raises another that clears it, while zoom flips on each call and tells its
 * listeners.
 */
#include <gtest/gtest.h>

#include "frontend/FrontendFixture.h"
#include "missions/FPSWeaponInputController.h"
#include "platform/input/ConsoleInputSource.h"

using namespace platform;

namespace {

class FPSWeaponInputControllerTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        // The remote-bomb fire button holds the fire state while it is down.
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "buttons", "components": [{"type": "FPSWeaponInputController"}]},
            {"id": "controls", "components": [{"type": "TouchControls", "controls": [{"name": "RemoteFire",
                "onPress": [{"target": "buttons", "call": "FPSWeaponInputController.FirePressed"}],
                "onRelease": [{"target": "buttons", "call": "FPSWeaponInputController.FirePUnressed"}]}]}]}
        ]})"))
            << logText();
        // One frame lets the components start, so that the controller is registered in its static
        // _instance before a test asks for it.
        runFrames(1);
    }
    FPSWeaponInputController& buttons() { return component<FPSWeaponInputController>("buttons"); }
};

TEST_F(FPSWeaponInputControllerTest, ItRegistersAndHoldsFireWhileTheButtonIsDown) {
    EXPECT_EQ(FPSWeaponInputController::_instance.get(), &buttons());
    engine().consoleInput().press("RemoteFire");
    // The console press reaches the flag through the control's event, so frames have to run before
    // it shows.
    runFrames(2);
    EXPECT_TRUE(buttons().isFirePressed);
    engine().consoleInput().release("RemoteFire");
    runFrames(1);
    EXPECT_FALSE(buttons().isFirePressed);
}

TEST_F(FPSWeaponInputControllerTest, ZoomTogglesAndAnnouncesEachTimeAndResetClearsBoth) {
    int announced = 0;
    buttons().m_MyEvent.addListener([&announced] { ++announced; });
    buttons().ZoomPressed();
    EXPECT_TRUE(buttons().isZoomPressed);
    buttons().ZoomPressed();
    EXPECT_FALSE(buttons().isZoomPressed) << "twice: as it was";
    EXPECT_EQ(announced, 2);

    // After two calls zoom is off again. This third call turns it on, so that the reset has both
    // flags to clear.
    buttons().ZoomPressed();
    buttons().FirePressed();
    buttons().ResetInput();
    EXPECT_FALSE(buttons().isZoomPressed);
    EXPECT_FALSE(buttons().isFirePressed);
    buttons().Crouched();
    EXPECT_FALSE(buttons().isCrouched) << "crouch is never set";
}

}  // namespace
