#include "platform/input/InputReplay.h"

#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Presses and releases that bring a button from `held` to the reading recorded: each changes it, so they
// alternate, and the shortest run of them that ends as recorded is the one.
void bringTo(InputState& frame, const std::string& name, const InputState::ButtonReading& wanted) {
    const bool heldBefore = frame.button(name).held;
    for (int steps = 0; steps <= 3; ++steps) {
        InputState::ButtonReading reading{heldBefore, false, false};
        for (int step = 0; step < steps; ++step) {
            reading.held = !reading.held;
            (reading.held ? reading.down : reading.up) = true;
        }
        if (reading == wanted) {
            bool press = !heldBefore;
            for (int step = 0; step < steps; ++step, press = !press) {
                press ? frame.pressButton(name) : frame.releaseButton(name);
            }
            return;
        }
    }
    // Never recorded so: a button that went neither way and is not held has no entry.
    Log::error("replay: button {} cannot read as recorded", name);
}

}  // namespace

InputReplay::InputReplay(InputRecording recording, Actor actor, ScreenSetter screen)
    : recording_(std::move(recording)),
      actor_(std::move(actor)),
      screen_(std::move(screen)),
      width_(recording_.header().screenWidth),
      height_(recording_.header().screenHeight) {}

std::optional<double> InputReplay::beginFrame() {
    if (!recording_.next(frame_)) {
        pending_ = false;
        return std::nullopt;
    }
    pending_ = true;
    ++given_;
    return frame_.seconds;
}

void InputReplay::feed(InputState& frame) {
    if (!pending_) {
        return;
    }
    pending_ = false;
    for (const InputRecording::Act& act : frame_.acts) {
        if ((!actor_ || !actor_(act)) && !astray_) {
            astray_ = given_;
            Log::error("replay: frame {}: the recorded {} found nothing to act on", given_, act.name);
        }
    }
    if (frame_.screen) {
        width_ = frame_.screen->first;
        height_ = frame_.screen->second;
    }
    // Every frame, so that a window's own resize between frames cannot change what the game lays out for.
    if (screen_) {
        screen_(width_, height_);
    }
    for (const auto& [name, value] : frame_.axes) {
        frame.setAxis(name, value);
    }
    for (const auto& [name, reading] : frame_.buttons) {
        bringTo(frame, name, reading);
    }
    // Moved first, then placed exactly: adding the movement back could be off by a rounding.
    const Vector2 before = frame.pointerPosition();
    if (frame_.movement) {
        frame.movePointer(*frame_.movement);
    }
    frame.warpPointer(frame_.pointer ? *frame_.pointer : before);
    for (const Touch& touch : frame_.touches) {
        frame.setTouch(touch);
    }
}

}  // namespace platform
