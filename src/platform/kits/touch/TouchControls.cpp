/*
 * Turns raw touches into named axes and buttons and merges them with the input snapshot. refresh()
 * does the work once a frame: it matches fingers to those of the last refresh, rebuilds the axis
 * shares and the set of held buttons, then raises press and release events. The static queries
 * read the snapshot, make sure refresh() has run and add the touch part; without a current
 * instance they return the snapshot alone. A finger stays bound to the control it began on, so the
 * finger list must carry over between frames.
 */
#include "platform/kits/touch/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_ENUM(TouchControlKind, {{"Joystick", TouchControlKind::Joystick},
                                 {"LookArea", TouchControlKind::LookArea},
                                 {"Button", TouchControlKind::Button}});

REGISTER_TYPE(TouchControl) {
    type.field("name", &TouchControl::name)
        .field("kind", &TouchControl::kind)
        .field("x", &TouchControl::x)
        .field("y", &TouchControl::y)
        .field("width", &TouchControl::width)
        .field("height", &TouchControl::height)
        .field("sprite", &TouchControl::sprite)
        .field("object", &TouchControl::object)
        .field("onPress", &TouchControl::onPress)
        .field("onRelease", &TouchControl::onRelease);
}

REGISTER_TYPE(TouchControls) {
    type.field("controls", &TouchControls::controls)
        .field("lookSensitivity", &TouchControls::lookSensitivity)
        .instance("current", &TouchControls::current);
}

// The set of reported names is static and outlives an instance, so it is emptied here to let a new
// one report bad values afresh.
void TouchControls::awake() {
    current = this;
    notANumber_.clear();
}

// Keeps button events and finger tracking going in frames where nothing queries an axis or button.
void TouchControls::update() {
    refresh();
}

// A name is logged when it first reads badly and forgotten once it reads well, so a value that
// goes bad, recovers and goes bad again is logged twice, not every frame.
float TouchControls::finite(std::string_view what, float value) {
    if (!std::isfinite(value)) {
        if (notANumber_.emplace(what).second) {
            Log::error("touch controls: {} is not a finite number; read as 0", what);
        }
        return 0;
    }
    if (!notANumber_.empty()) {
        if (const auto found = notANumber_.find(what); found != notANumber_.end()) {
            notANumber_.erase(found);
        }
    }
    return value;
}

bool TouchControls::takesTouches(const TouchControl& control) const {
    const GameObject* widget = control.object.get();
    return widget == nullptr || widget->activeInHierarchy();
}

bool TouchControls::contains(const TouchControl& control, Vector2 position) const {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float left = control.x * width;
    const float top = control.y * height;
    return position.x >= left && position.x <= left + control.width * width && position.y >= top &&
           position.y <= top + control.height * height;
}

int TouchControls::controlAt(Vector2 position) const {
    // Buttons sit on top of the look area, and the joystick beside it: the most specific control wins.
    for (const TouchControlKind kind :
         {TouchControlKind::Button, TouchControlKind::Joystick, TouchControlKind::LookArea}) {
        // Among overlapping controls of one kind, the earliest in the list wins.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const TouchControl& control = controls[i];
            if (control.kind == kind && takesTouches(control) && contains(control, position)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// Fingers feeding the same axis name add up; the first share made this frame decides whether the
// axis is clamped.
void TouchControls::addAxis(const std::string& name, float value, bool clamped) {
    for (AxisShare& share : axes_) {
        if (share.name == name) {
            share.value += value;
            return;
        }
    }
    axes_.push_back({name, value, clamped});
}

void TouchControls::refresh() {
    const std::uint64_t frame = Time::frameCount();
    // The separate flag is needed because refreshedFrame_ starts at 0, which would make a first
    // refresh in frame 0 look done.
    if (refreshed_ && refreshedFrame_ == frame) {
        return;
    }
    // Marked done before the work, so a button listener that queries an axis or button returns at
    // the check above instead of starting a refresh inside this one.
    refreshed_ = true;
    refreshedFrame_ = frame;

    heldBefore_ = std::move(held_);
    // A moved-from set has no guaranteed content, so it is emptied explicitly.
    held_.clear();
    axes_.clear();
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());

    std::vector<Finger> fingers;
    std::vector<bool> joystickTaken(controls.size(), false);
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            continue;
        }
        const std::string what = "touch " + std::to_string(touch.fingerId);
        const Vector2 at{finite(what + " x", touch.position.x), finite(what + " y", touch.position.y)};
        // Tests the raw position, because finite() has already turned a bad coordinate into 0,
        // which would read as the screen's edge. Skipping also drops the finger from the list, so
        // it is matched to a control anew later.
        if (!std::isfinite(touch.position.x) || !std::isfinite(touch.position.y)) {
            continue;  // a finger nowhere presses nothing; it is sorted again once it reads sensibly
        }
        const auto known =
            std::ranges::find_if(fingers_, [&touch](const Finger& f) { return f.id == touch.fingerId; });
        // A known finger keeps its control even after sliding off it. A touch that has just begun
        // is always sorted afresh, even if its id was seen before. A new finger's last position is
        // its present one, so its first look movement is 0.
        Finger finger = known != fingers_.end() && touch.phase != TouchPhase::Began
                            ? *known
                            : Finger{touch.fingerId, controlAt(at), at};
        // The index was stored in an earlier frame, and the list may have become shorter since.
        if (finger.control >= 0 && static_cast<std::size_t>(finger.control) < controls.size()) {
            const TouchControl& control = controls[static_cast<std::size_t>(finger.control)];
            switch (control.kind) {
                case TouchControlKind::Joystick: {
                    const auto index = static_cast<std::size_t>(finger.control);
                    if (joystickTaken[index]) {
                        break;  // one finger steers a joystick: the first that came
                    }
                    joystickTaken[index] = true;
                    // On a 1000 by 500 screen, a joystick at (0.1, 0.5) sized 0.2 by 0.4 has
                    // radius 100 and centre (200, 350). A finger at (320, 190) gives (1.2, 1.6),
                    // whose length 2 scales it back to (0.6, 0.8). Y is subtracted the other way
                    // round because pixels count downwards.
                    const float radius = std::min(control.width * width, control.height * height) / 2;
                    const float centreX = (control.x + control.width / 2) * width;
                    const float centreY = (control.y + control.height / 2) * height;
                    float dx = radius > 0 ? (at.x - centreX) / radius : 0;
                    float dy = radius > 0 ? (centreY - at.y) / radius : 0;
                    const float length = std::sqrt(dx * dx + dy * dy);
                    if (length > 1) {
                        dx /= length;
                        dy /= length;
                    }
                    addAxis(control.name + " X", dx, true);
                    addAxis(control.name + " Y", dy, true);
                    break;
                }
                case TouchControlKind::LookArea:
                    // A move of 30 pixels to the right at a sensitivity of 0.1 gives 3; moving
                    // down gives a negative Y.
                    addAxis(control.name + " X", (at.x - finger.last.x) * lookSensitivity, false);
                    addAxis(control.name + " Y", (finger.last.y - at.y) * lookSensitivity, false);
                    break;
                case TouchControlKind::Button:
                    // A finger that began on a button presses whichever buttons it now rests on.
                    for (const TouchControl& button : controls) {
                        if (button.kind == TouchControlKind::Button && takesTouches(button) &&
                            contains(button, at)) {
                            held_.insert(button.name);
                        }
                    }
                    break;
            }
        }
        finger.last = at;
        fingers.push_back(finger);
    }
    fingers_ = std::move(fingers);
    announceButtons();
}

// Compares finger and snapshot together, so letting go with a finger while the key of the same
// name is still down raises no release.
void TouchControls::announceButtons() {
    buttonWasHeld_.resize(controls.size(), false);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const TouchControl& control = controls[i];
        if (control.kind != TouchControlKind::Button) {
            continue;
        }
        const InputState::ButtonReading snapshot = Input::state().button(control.name);
        const bool held = snapshot.held || touchHeld(control.name);
        if (held == buttonWasHeld_[i]) {
            continue;
        }
        // Stored before the event runs, so the change is announced once.
        buttonWasHeld_[i] = held;
        // Copies: a listener may change the layout.
        const SceneEvent<> event = held ? control.onPress : control.onRelease;
        event.invoke();
    }
}

// Leaves clamped untouched when no finger feeds the axis, so the caller must set it beforehand.
float TouchControls::touchAxis(std::string_view name, bool& clamped) const {
    for (const AxisShare& share : axes_) {
        if (share.name == name) {
            clamped = share.clamped;
            return share.value;
        }
    }
    return 0;
}

bool TouchControls::touchHeld(std::string_view name) const {
    return held_.contains(name);
}

bool TouchControls::touchHeldBefore(std::string_view name) const {
    return heldBefore_.contains(name);
}

float TouchControls::getAxis(std::string_view name) {
    const float snapshot = finite(name, Input::getAxis(name));
    TouchControls* controls = current.get();
    if (controls == nullptr) {
        return snapshot;
    }
    controls->refresh();
    bool clamped = false;
    const float sum = snapshot + controls->touchAxis(name, clamped);
    // Only an axis with a joystick share is limited: a snapshot of 1 plus a joystick's 0.6 gives
    // 1, while look movement passes whole.
    return clamped ? std::clamp(sum, -1.0f, 1.0f) : sum;
}

float TouchControls::getAxisRaw(std::string_view name) {
    return getAxis(name);
}

bool TouchControls::getButton(std::string_view name) {
    const InputState::ButtonReading snapshot = Input::state().button(name);
    TouchControls* controls = current.get();
    if (controls == nullptr) {
        return snapshot.held;
    }
    controls->refresh();
    return snapshot.held || controls->touchHeld(name);
}

bool TouchControls::getButtonDown(std::string_view name) {
    const InputState::ButtonReading snapshot = Input::state().button(name);
    TouchControls* controls = current.get();
    if (controls == nullptr) {
        return snapshot.down;
    }
    controls->refresh();
    // Down when neither the snapshot nor a finger held it last frame and one of them does now (a press and
    // release within one frame counts).
    const bool snapshotBefore = snapshot.held ? !snapshot.down : snapshot.up && !snapshot.down;
    const bool now = snapshot.held || snapshot.down || controls->touchHeld(name);
    // A finger landing while the key is already held, or the reverse, is therefore no new press.
    return now && !snapshotBefore && !controls->touchHeldBefore(name);
}

}  // namespace platform
