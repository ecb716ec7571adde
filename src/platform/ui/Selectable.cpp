/*
 * Decides whether a widget takes a press, and finds the one whose interactable flag an object's
 * named property refers to.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/ValueTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace platform {

// Button and Toggle ask this in click(); their setters do not, so code can still change a widget
// that refuses presses.
bool Selectable::accepting() const {
    return interactable && enabled() && gameObject().activeInHierarchy();
}

namespace {

// ".interactable": the object's button, else its toggle, else its drop-down.
[[maybe_unused]] const bool interactableProperty =
    ObjectProperties::add("interactable", [](GameObject& object) {
        Selectable* widget = object.getComponent<Button>();
        if (widget == nullptr) {
            widget = object.getComponent<Toggle>();
        }
        if (widget == nullptr) {
            widget = object.getComponent<Dropdown>();
        }
        // Points straight at the flag, so a write takes effect without any setter or event.
        return widget != nullptr ? std::optional<Location>(Location{&widget->interactable, boolType()})
                                 : std::nullopt;
    });

}  // namespace
}  // namespace platform
