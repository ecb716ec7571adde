#include "platform/kits/touch/TouchControls.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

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
        .field("sprite", &TouchControl::sprite);
}

REGISTER_TYPE(TouchControls) {
    type.field("controls", &TouchControls::controls);
}

float TouchControls::getAxis(std::string_view name) {
    return Input::getAxis(name);
}

float TouchControls::getAxisRaw(std::string_view name) {
    return Input::getAxis(name);
}

bool TouchControls::getButton(std::string_view name) {
    return Input::getButton(name);
}

bool TouchControls::getButtonDown(std::string_view name) {
    return Input::getButtonDown(name);
}

}  // namespace platform
