/*
 * Queues input told between frames and hands it to the next frame in the order it was told. Each
 * call adds to the queue and also updates the sets of held buttons and axes that callers can read,
 * so those show the state before a frame has heard of it. feed() empties the queue into the frame
 * and then queues the releases that finished taps still owe.
 */
#include "platform/input/ConsoleInputSource.h"

#include <cmath>
#include <utility>

#include "platform/input/InputState.h"

namespace platform {

bool ConsoleInputSource::setAxis(std::string_view name, float value) {
    if (name.empty() || !std::isfinite(value)) {
        return false;
    }
    next_.push_back({Change::Kind::Axis, std::string(name), value});
    // An axis at rest is not kept in axes_, but the change to 0 is still queued above, or the
    // frame would go on reading the old value.
    if (value == 0) {
        if (const auto found = axes_.find(name); found != axes_.end()) {
            axes_.erase(found);
        }
    } else {
        axes_.insert_or_assign(std::string(name), value);
    }
    return true;
}

bool ConsoleInputSource::press(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    next_.push_back({Change::Kind::Press, std::string(name)});
    held_.emplace(name);
    // Pressed to hold: a tap told before it no longer lifts it.
    std::erase(tapsToLift_, name);
    return true;
}

bool ConsoleInputSource::release(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    next_.push_back({Change::Kind::Release, std::string(name)});
    if (const auto found = held_.find(name); found != held_.end()) {
        held_.erase(found);
    }
    return true;
}

// press() has to come first, because it strikes the name from tapsToLift_. Two taps of "Jump"
// before one frame therefore leave one entry, and one release.
bool ConsoleInputSource::tap(std::string_view name) {
    if (!press(name)) {
        return false;
    }
    tapsToLift_.emplace_back(name);
    return true;
}

bool ConsoleInputSource::placePointer(Vector2 at) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        return false;
    }
    next_.push_back({Change::Kind::Pointer, std::string(), 0, at});
    return true;
}

// The releases and zeros go behind whatever is already queued, so a press told just before is
// still heard, and then lifted in the same frame. The pointer stays where it was put.
void ConsoleInputSource::clear() {
    for (const std::string& name : held_) {
        next_.push_back({Change::Kind::Release, name});
    }
    for (const auto& [name, value] : axes_) {
        next_.push_back({Change::Kind::Axis, name, 0});
    }
    held_.clear();
    axes_.clear();
    // Buttons still held by a tap were released through held_ above, so no later release is owed.
    tapsToLift_.clear();
}

void ConsoleInputSource::feed(InputState& frame) {
    for (const Change& change : next_) {
        switch (change.kind) {
            case Change::Kind::Axis:
                frame.setAxis(change.name, change.value);
                break;
            case Change::Kind::Press:
                frame.pressButton(change.name);
                break;
            case Change::Kind::Release:
                frame.releaseButton(change.name);
                break;
            case Change::Kind::Pointer:
                frame.placePointer(change.at);
                break;
        }
    }
    // Emptied before the taps' releases are added, or they would be lost. For tap("Jump"), this
    // frame hears the press, the release goes into the emptied queue, and the next feed() lifts
    // the button.
    next_.clear();
    // A tap's release is the first thing the frame after this one hears.
    for (std::string& name : tapsToLift_) {
        if (const auto found = held_.find(name); found != held_.end()) {
            held_.erase(found);
        }
        next_.push_back({Change::Kind::Release, std::move(name)});
    }
    tapsToLift_.clear();
}

}  // namespace platform
