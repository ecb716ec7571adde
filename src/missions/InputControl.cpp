/*
 * Turns touch readings into player input once per frame and keeps the stored automatic-fire
 * setting in step with its toggle and the shoot button. The setting flows both ways:
 * applySetting() pushes the stored value out to the widgets, while AutomaticBtn() takes the
 * toggle's state back into storage. update() first checks that there is a player who is not
 * restarting, then fills the fields and ends with handOver(), which copies them across. Whether
 * fire is manual is decided once per frame and passed along, so reading and copying agree.
 */
#include "missions/InputControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Reads the preference anew on each call, so a changed setting takes effect at the next update()
// without any notification.
bool automaticFire() {
    return Prefs::getInt(PrefKeys::Automatic) != 0;
}

}  // namespace

void InputControl::start() {
    FPSPlayerComponent = gameObject().getComponent<FPSPlayer>();
    applySetting();
}

void InputControl::applySetting() {
    const bool automatic = Prefs::getInt(PrefKeys::Automatic) == 1;
    _atuomaticBtn.call(&Toggle::setIsOn, automatic);
    Shootbtn.call(&GameObject::setActive, !automatic);
}

void InputControl::UpdateAutoFire() {
    applySetting();
}

// Here the toggle is the source and the preference follows, the reverse of applySetting(). The
// shoot button is shown exactly when automatic fire is off.
void InputControl::AutomaticBtn() {
    const bool automatic = _atuomaticBtn.call(&Toggle::isOn);
    Prefs::setInt(PrefKeys::Automatic, automatic ? 1 : 0);
    Shootbtn.call(&GameObject::setActive, !automatic);
}

void InputControl::ResetRaycast() {
    // The method is named by a string, so this text must stay equal to the name registered for the
    // operation at the end.
    invoke("ResetFunction", 1);
}

void InputControl::ResetFunction() {
    // Changes the stored value alone; the toggle and the shoot button follow when applySetting()
    // next runs.
    Prefs::setInt(PrefKeys::Automatic, 1);
}

float InputControl::AccelerateInput(float input) const {
    // The factors 0.125 and 8 cancel, leaving input times its own size, scaled by frame time
    // against 60 frames per second. The sign survives: at a smoothed frame time of 1/60 s, 0.5
    // gives 0.25 and -0.5 gives -0.25. Before the first update() the result is 0.
    return input * 0.125f * (std::abs(input) * 8) * smoothedFrameTime_ * 60;
}

void InputControl::update() {
    // A running average of the frame time, for the acceleration curve.
    const float frame = Time::deltaTime();
    // Zero means no sample yet, so the first frame is taken whole. After that a fifth of the
    // difference is added: an average of 0.020 s and a frame of 0.030 s give 0.022 s.
    smoothedFrameTime_ =
        smoothedFrameTime_ == 0 ? frame : smoothedFrameTime_ + (frame - smoothedFrameTime_) * 0.2f;

    FPSPlayer* player = FPSPlayerComponent.get();
    if (player == nullptr || player->restarting) {
        // A trigger held as the restart begins would otherwise stay held, since the return skips
        // the readings below. The other fields keep their last values.
        fireHold = false;
        if (player != nullptr) {
            player->fireHold = false;
        }
        return;
    }

    const float x = TouchControls::getAxis("Joystick Move X");
    const float y = TouchControls::getAxis("Joystick Move Y");
    const float magnitude = std::sqrt(x * x + y * y);
    if (magnitude < deadzone) {
        moveInput = {0, 0};
    } else {
        // The dead zone is taken off the radius, so the stick still reaches full speed at its rim.
        const Vector2 direction =
            magnitude <= 0.00001f ? Vector2{0, 0} : Vector2{x / magnitude, y / magnitude};
        // With a dead zone of 0.2 the span is 0.8, so a stick at (0.6, 0) gives 0.4 / 0.8 = 0.5. A
        // dead zone of 1 or more leaves no span, and the bare direction is used instead of
        // dividing by zero or less.
        const float span = 1 - deadzone;
        moveInput = span > 0 ? direction * ((magnitude - deadzone) / span) : direction;
    }
    // A stick in the corner can exceed full speed: (1, 1) with a dead zone of 0.2 comes out near
    // 1.07 on each axis and is cut to 1.
    moveX = std::clamp(moveInput.x, -1.0f, 1.0f);
    moveY = std::clamp(moveInput.y, -1.0f, 1.0f);

    lookX = TouchControls::getAxisRaw("Mouse X");
    lookY = TouchControls::getAxisRaw("Mouse Y");

    const bool manual = !automaticFire();
    if (manual) {
        fireHold = TouchControls::getButton("Fire");
    }
    zoomHold = TouchControls::getButton("Zoom");
    if (manual) {
        firePress = TouchControls::getButtonDown("Fire");
        fireModePress = TouchControls::getButtonDown("Fire Mode");
    }
    zoomPress = TouchControls::getButtonDown("Zoom");
    sprintHold = TouchControls::getButton("Sprint");
    useHold = TouchControls::getButton("Use");
    grenadeHold = TouchControls::getButton("Throw Grenade");
    selectNextPress = TouchControls::getButtonDown("Select Next Weapon");
    selectPrevPress = TouchControls::getButtonDown("Select Previous Weapon");
    handOver(manual);
}

void InputControl::handOver(bool manualFire) const {
    // Dereferenced without a test: update() calls this only after finding the player, and a new
    // caller must do the same.
    FPSPlayer& player = *FPSPlayerComponent.get();
    player.moveX = moveX;
    player.moveY = moveY;
    player.lookX = lookX;
    player.lookY = lookY;
    if (manualFire) {
        player.fireHold = fireHold;
        player.firePress = firePress;
        player.fireModePress = fireModePress;
    }
    player.sprintHold = sprintHold;
    player.zoomHold = zoomHold;
    player.zoomPress = zoomPress;
    player.useHold = useHold;
    player.grenadeHold = grenadeHold;
    player.selectNextPress = selectNextPress;
    player.selectPrevPress = selectPrevPress;
}

REGISTER_TYPE(InputControl) {
    type.field("_atuomaticBtn", &InputControl::_atuomaticBtn)
        .field("Shootbtn", &InputControl::Shootbtn)
        .field("fireHold", &InputControl::fireHold)
        .field("firePress", &InputControl::firePress)
        .field("fireModePress", &InputControl::fireModePress)
        .field("sprintHold", &InputControl::sprintHold)
        .field("zoomHold", &InputControl::zoomHold)
        .field("zoomPress", &InputControl::zoomPress)
        .field("useHold", &InputControl::useHold)
        .field("grenadeHold", &InputControl::grenadeHold)
        .field("deadzonePress", &InputControl::deadzonePress)
        .field("deadzone", &InputControl::deadzone)
        .field("moveInput", &InputControl::moveInput)
        .field("moveX", &InputControl::moveX)
        .field("moveY", &InputControl::moveY)
        .field("lookX", &InputControl::lookX)
        .field("lookY", &InputControl::lookY)
        .field("selectNextPress", &InputControl::selectNextPress)
        .field("selectPrevPress", &InputControl::selectPrevPress)
        .field("FPSPlayerComponent", &InputControl::FPSPlayerComponent)
        .operation("UpdateAutoFire", &InputControl::UpdateAutoFire)
        .operation("AutomaticBtn", &InputControl::AutomaticBtn)
        .operation("ResetRaycast", &InputControl::ResetRaycast)
        .operation("ResetFunction", &InputControl::ResetFunction)
        .operation("AccelerateInput", &InputControl::AccelerateInput);
}
