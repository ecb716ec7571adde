#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// What kind of on-screen control a touch lands on.
enum class TouchControlKind { Joystick, LookArea, Button };

// One on-screen control: where it sits (fractions of the screen, from the top left), what it looks like,
// and the axis or button names it feeds.
struct TouchControl {
    std::string name;  // the button's name, or the joystick's / look area's axis prefix
    TouchControlKind kind = TouchControlKind::Button;
    float x = 0;
    float y = 0;
    float width = 0.1f;
    float height = 0.1f;
    std::string sprite;
};

// The touch-controls kit: the on-screen layout, and axis and button queries by name that answer from the
// frame's input snapshot and the touches on the controls.
class TouchControls : public Behaviour {
  public:
    std::vector<TouchControl> controls;

    [[nodiscard]] static float getAxis(std::string_view name);
    [[nodiscard]] static float getAxisRaw(std::string_view name);
    [[nodiscard]] static bool getButton(std::string_view name);
    [[nodiscard]] static bool getButtonDown(std::string_view name);
};

}  // namespace platform
