/*
 * Runs onClick for a press only when accepting() allows it, reports whether it ran, and registers
 * the press as a named operation.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

bool Button::click() {
    if (!accepting()) {
        return false;
    }
    onClick.invoke();
    return true;
}

REGISTER_TYPE(Button) {
    type.field<bool>("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .property("enabled", &Button::enabled, &Button::setEnabled)
        .operation("click", &Button::click);
}

}  // namespace platform
