/*
 * Turns queued SDL events into one frame's buttons, axes, pointer and touches. Events collect in a
 * list as they arrive, and the input step replays them in order against the frame. Keys, mouse
 * buttons and wheel turns only change sets of what is held; one routine then works out from those
 * sets which buttons and axes should be on and sends the frame the differences. Pointer moves and
 * touches skip that routine and go straight to the frame. Once the frame's input is sampled, a
 * last pass turns mapped buttons into clicks on screen buttons.
 */
#include "platform/window/WindowInput.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/Touch.h"
#include "platform/ui/Button.h"

namespace platform {
namespace {

// Empty for the extra buttons some mice have; apply() then drops the event before it can move the
// pointer.
std::optional<KeyMap::MouseButton> mouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyMap::MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return KeyMap::MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return KeyMap::MouseButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

WindowInput::WindowInput(KeyMap map) : map_(std::move(map)) {}

// Sizes are raised to at least 1 because pixelX() and pixelY() divide by the window's, so a zero
// size cannot cause a division by zero.
void WindowInput::setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

// In a window 1280 units wide with 2560 pixels, x = 100 becomes 200. The multiplication is in
// floats, so fractions of a pixel survive.
float WindowInput::pixelX(float x) const {
    return x * static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
}

float WindowInput::pixelY(float y) const {
    return y * static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
}

// Only queues: the frame is not touched until feed() runs.
void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            pending_.push_back(event);
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the keyboard never come back up here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Focus loss is the one window event let into the queue, so apply() treats every
                // window event as that without looking at its kind.
                pending_.push_back(event);
            }
            break;
        default:
            break;
    }
}

// The pump runs first, so events it hands to handle() count in this frame rather than the next. It
// also runs when not listening, when whatever was queued is thrown away.
void WindowInput::feed(InputState& frame) {
    if (pump_) {
        pump_();
    }
    if (!listening_) {
        pending_.clear();
        return;
    }
    // Last frame's wheel turns were down for that frame only.
    if (!wheelTurns_.empty()) {
        // Cleared before the new events are applied, so a turn in this batch lasts until the next
        // feed(). A button that a held key also names stays down through the settle.
        wheelTurns_.clear();
        settle(frame);
    }
    // Handled in order; a listener may not add events meanwhile, but swapping keeps that safe anyway.
    std::vector<SDL_Event> events;
    events.swap(pending_);
    for (const SDL_Event& event : events) {
        apply(event, frame);
    }
}

// For each mapped button that went down this frame, tries its objects in the map's order and stops
// at the first whose click() returns true. Ids not found, inactive objects and objects without a
// Button are passed over.
void WindowInput::afterSample() {
    if (!Engine::running() || !clicking_) {
        return;
    }
    for (const ButtonClicks& clicks : map_.clicks()) {
        if (!Input::getButtonDown(clicks.button)) {
            continue;
        }
        for (const std::string& id : clicks.objects) {
            GameObject* object = Engine::current().world().findById(id);
            Button* button =
                object != nullptr && object->activeInHierarchy() ? object->getComponent<Button>() : nullptr;
            if (button != nullptr && button->click()) {
                break;
            }
        }
    }
}

void WindowInput::apply(const SDL_Event& event, InputState& frame) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // A held key sends repeated key-downs; without this check each one would toggle the
            // capture or the statistics again.
            if (event.key.repeat != 0) {
                return;
            }
            const int code = event.key.keysym.scancode;
            if (code == map_.captureKey()) {
                // The release key is tested only in the else branch: if the map gave both jobs to
                // one key, a single press would otherwise capture and let go at once.
                setCaptured(!captured_, frame);
            } else if (code == map_.releaseKey() && captured_) {
                setCaptured(false, frame);
            }
            if (code == map_.statsKey() && onStats_) {
                onStats_();
            }
            heldKeys_.insert(code);
            settle(frame);
            return;
        }
        case SDL_KEYUP:
            // After a focus loss has emptied the set, a late key-up finds nothing to erase and
            // settles to the same state.
            heldKeys_.erase(event.key.keysym.scancode);
            settle(frame);
            return;
        case SDL_MOUSEMOTION:
            if (captured_) {
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    const float scale = map_.lookScale();
                    // SDL's y grows downwards, so yrel is negated: 10 down at a scale of 0.5 moves
                    // the pointer by -5.
                    frame.movePointer({static_cast<float>(event.motion.xrel) * scale,
                                       -static_cast<float>(event.motion.yrel) * scale});
                }
            } else {
                // Only a drag moves: a hovering mouse on the way to a button must not turn the player's view.
                const Vector2 at{pixelX(static_cast<float>(event.motion.x)),
                                 pixelY(static_cast<float>(event.motion.y))};
                if (heldMouse_.contains(KeyMap::MouseButton::Left)) {
                    frame.placePointer(at);
                } else {
                    frame.warpPointer(at);
                }
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = mouseButtonOf(event.button.button);
            // While captured, a finger's emulated mouse would fire; the fingers speak for themselves.
            if (!button || (captured_ && event.button.which == SDL_TOUCH_MOUSEID)) {
                return;
            }
            if (!captured_) {
                // A press lands where it is; its release ends a drag there.
                const Vector2 at{pixelX(static_cast<float>(event.button.x)),
                                 pixelY(static_cast<float>(event.button.y))};
                // Reads heldMouse_ before this event changes it, so the left button's own release
                // still counts as part of the drag.
                if (event.type == SDL_MOUSEBUTTONUP && heldMouse_.contains(KeyMap::MouseButton::Left)) {
                    frame.placePointer(at);
                } else {
                    frame.warpPointer(at);
                }
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                heldMouse_.insert(*button);
            } else {
                heldMouse_.erase(*button);
            }
            settle(frame);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its values reversed, so y = -1 there is a turn up. A purely
            // sideways scroll has y = 0 and presses nothing.
            const int turn = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            const auto& names = turn > 0 ? map_.wheelUp() : map_.wheelDown();
            if (turn != 0) {
                wheelTurns_.insert(wheelTurns_.end(), names.begin(), names.end());
                settle(frame);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto known = fingers_.find(event.tfinger.fingerId);
            if (known == fingers_.end()) {
                if (event.type != SDL_FINGERDOWN) {
                    return;  // a finger that was down before the window saw it
                }
                // Looks for the lowest number not in use: with fingers 0 and 1 down, lifting 0
                // lets the next finger take 0 while the other keeps 1.
                int id = 0;
                while (
                    std::ranges::any_of(fingers_, [id](const auto& entry) { return entry.second == id; })) {
                    ++id;
                }
                known = fingers_.emplace(event.tfinger.fingerId, id).first;
            }
            Touch touch;
            touch.fingerId = known->second;
            // Finger coordinates are fractions of the window.
            touch.position = {event.tfinger.x * static_cast<float>(pixelWidth_),
                              event.tfinger.y * static_cast<float>(pixelHeight_)};
            touch.phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                          : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                       : TouchPhase::Moved;
            frame.setTouch(touch);
            if (event.type == SDL_FINGERUP) {
                // Erased only after the touch has copied its number, which is free for the next
                // finger from here on.
                fingers_.erase(known);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            heldKeys_.clear();
            heldMouse_.clear();
            settle(frame);
            return;
        default:
            return;
    }
}

void WindowInput::setCaptured(bool captured, InputState& frame) {
    if (captured == captured_) {
        return;
    }
    // Set before settling, because settle() looks up the held mouse buttons' bindings by this
    // flag.
    captured_ = captured;
    // A button held across the change lets go of what it meant before and holds what it means now.
    settle(frame);
    if (onCapture_) {
        onCapture_(captured_);
    }
}

// Rebuilds the wanted state from everything held instead of undoing single events. So when two
// keys share a button, letting go of one leaves it down. Whatever differs from pressed_ and axes_
// is sent.
void WindowInput::settle(InputState& frame) {
    std::set<std::string, std::less<>> buttons(wheelTurns_.begin(), wheelTurns_.end());
    // Per axis the strongest key each way: two keys the same way read as one, opposite keys cancel.
    std::map<std::string, std::pair<float, float>, std::less<>> pulls;
    auto take = [&](const std::vector<InputBinding>* bindings) {
        if (bindings == nullptr) {
            return;
        }
        for (const InputBinding& binding : *bindings) {
            buttons.insert(binding.buttons.begin(), binding.buttons.end());
            if (!binding.axis.empty()) {
                // A new entry starts at zero both ways, so up never falls below 0 and down never
                // rises above it. Keys worth 1, 1 and -1 on one axis give up = 1 and down = -1,
                // which sum to 0.
                auto& [up, down] = pulls[binding.axis];
                up = std::max(up, binding.value);
                down = std::min(down, binding.value);
            }
        }
    };
    for (const int code : heldKeys_) {
        take(map_.key(code));
    }
    for (const KeyMap::MouseButton button : heldMouse_) {
        take(map_.mouse(button, captured_));
    }
    for (const std::string& name : pressed_) {
        if (!buttons.contains(name)) {
            frame.releaseButton(name);
        }
    }
    for (const std::string& name : buttons) {
        if (!pressed_.contains(name)) {
            frame.pressButton(name);
        }
    }
    pressed_ = std::move(buttons);
    std::map<std::string, float, std::less<>> axes;
    for (const auto& [name, pull] : pulls) {
        // The clamp matters for bindings stronger than 1: pulls of 2 and -0.5 sum to 1.5 and are
        // sent as 1.
        axes.emplace(name, std::clamp(pull.first + pull.second, -1.0f, 1.0f));
    }
    for (const auto& [name, value] : axes_) {
        if (!axes.contains(name)) {
            // An axis no held input names any more is set back to zero here, since the loop below
            // visits only the axes still in use.
            frame.setAxis(name, 0);
        }
    }
    for (const auto& [name, value] : axes) {
        const auto before = axes_.find(name);
        if (before == axes_.end() || before->second != value) {
            frame.setAxis(name, value);
        }
    }
    axes_ = std::move(axes);
}

}  // namespace platform
