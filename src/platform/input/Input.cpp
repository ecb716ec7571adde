/*
 * Answers the game's input questions by forwarding each one to the state of the current sampler,
 * looked up anew on every call.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSampler.h"

namespace platform {

const InputState& Input::state() {
    // A static object, because callers receive references to it and to its touch list, which must
    // stay valid after the call returns.
    static const InputState atRest;
    const InputSampler* sampler = InputSampler::current();
    return sampler != nullptr ? sampler->state() : atRest;
}

float Input::getAxis(std::string_view name) {
    return state().axis(name);
}

bool Input::getButton(std::string_view name) {
    return state().button(name).held;
}

bool Input::getButtonDown(std::string_view name) {
    return state().button(name).down;
}

bool Input::getButtonUp(std::string_view name) {
    return state().button(name).up;
}

Vector2 Input::pointerPosition() {
    return state().pointerPosition();
}

Vector2 Input::pointerMovement() {
    return state().pointerMovement();
}

const std::vector<Touch>& Input::touches() {
    return state().touches();
}

}  // namespace platform
