#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputState.h"
#include "platform/input/Touch.h"

namespace platform {

// The game's view of the frame's input, as sampled at the frame's input step. Any name may be asked for; one
// that no source feeds reads 0 or false. Between engines everything reads as at rest.
class Input {
  public:
    // "Mouse X" and "Mouse Y" include the pointer's movement this frame.
    [[nodiscard]] static float getAxis(std::string_view name);
    [[nodiscard]] static bool getButton(std::string_view name);
    [[nodiscard]] static bool getButtonDown(std::string_view name);
    [[nodiscard]] static bool getButtonUp(std::string_view name);
    [[nodiscard]] static Vector2 pointerPosition();
    [[nodiscard]] static Vector2 pointerMovement();
    [[nodiscard]] static const std::vector<Touch>& touches();

    [[nodiscard]] static const InputState& state();
};

}  // namespace platform
