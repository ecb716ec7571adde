/*
 * Carries input readings from one frame to the next. beginFrame must run first, to strip what
 * belonged to the last frame alone; the sources then write their changes, and readers query the
 * result. Button edges are not told by the sources but derived from changes of the held flag.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {

float InputState::axis(std::string_view name) const {
    const auto found = axes_.find(name);
    float value = found == axes_.end() ? 0 : found->second;
    if (name == "Mouse X") {
        value += pointerMovement_.x;
    } else if (name == "Mouse Y") {
        value += pointerMovement_.y;
    }
    return value;
}

InputState::ButtonReading InputState::button(std::string_view name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? ButtonReading{} : found->second;
}

void InputState::beginFrame() {
    // Released buttons are dropped here and not at their release, so the frame in which they went
    // up can still read that.
    std::erase_if(buttons_, [](const auto& entry) { return !entry.second.held; });
    for (auto& [name, reading] : buttons_) {
        reading.down = reading.up = false;
    }
    pointerMovement_ = {};
    // Must come before the loop below, which overwrites every remaining phase and would turn a
    // lifted finger into a stationary one.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
    }
}

void InputState::setAxis(std::string_view name, float value) {
    // Zero is where every axis rests, so it needs no entry.
    if (value == 0) {
        if (const auto found = axes_.find(name); found != axes_.end()) {
            axes_.erase(found);
        }
        return;
    }
    if (const auto found = axes_.find(name); found != axes_.end()) {
        found->second = value;
    } else {
        axes_.emplace(std::string(name), value);
    }
}

void InputState::pressButton(std::string_view name) {
    auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        found = buttons_.emplace(std::string(name), ButtonReading{}).first;
    }
    // A repeated press of a held button gives no second down edge.
    if (!found->second.held) {
        found->second.held = true;
        found->second.down = true;
    }
}

void InputState::releaseButton(std::string_view name) {
    const auto found = buttons_.find(name);
    // The down flag is left alone, so a press and release within one frame end as not held, with
    // down and up both true.
    if (found != buttons_.end() && found->second.held) {
        found->second.held = false;
        found->second.up = true;
    }
}

void InputState::movePointer(Vector2 by) {
    pointerPosition_ = pointerPosition_ + by;
    pointerMovement_ = pointerMovement_ + by;
}

void InputState::placePointer(Vector2 at) {
    // Expressed as a move so that a jump counts as movement too: going from (10, 5) to (13, 5)
    // adds (3, 0) to the frame's total.
    movePointer(at - pointerPosition_);
}

void InputState::setTouch(const Touch& touch) {
    const auto found = std::ranges::find_if(
        touches_, [&touch](const Touch& known) { return known.fingerId == touch.fingerId; });
    if (found == touches_.end()) {
        touches_.push_back(touch);
    } else {
        *found = touch;
    }
}

}  // namespace platform
