/*
 * Holds an on/off state that presses, code and named properties all change through setIsOn, which
 * raises onValueChanged only on a real change.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // Stored before the event, so listeners calling isOn() see the new state, and one setting the
    // same state again stops at the check above.
    isOn_ = on;
    // An object not yet in a world is still being read from its file: its bindings may not be bound yet.
    if (gameObject().world() != nullptr) {
        onValueChanged.invoke(on);
    }
}

bool Toggle::click() {
    if (!accepting()) {
        return false;
    }
    // Flipping always differs from the current state, so an accepted press gets past the equality
    // check.
    setIsOn(!isOn_);
    return true;
}

REGISTER_TYPE(Toggle) {
    type.property("isOn", &Toggle::isOn, &Toggle::setIsOn)
        .field<bool>("interactable", &Toggle::interactable)
        .field("onValueChanged", &Toggle::onValueChanged)
        .property("enabled", &Toggle::enabled, &Toggle::setEnabled)
        .operation("setIsOn", &Toggle::setIsOn)
        .operation("click", &Toggle::click);
}

namespace {

[[maybe_unused]] const bool isOnProperty = ObjectProperties::add("isOn", [](GameObject& object) {
    std::optional<Location> at;
    if (Toggle* toggle = object.getComponent<Toggle>()) {
        at.emplace();
        at->read = [toggle] { return std::string(toggle->isOn() ? "true" : "false"); };
        // Writing "false" to a toggle that is on notifies listeners as a press would, but without
        // asking accepting().
        at->write = [toggle](std::string_view text, std::string& why) {
            bool on = false;
            if (!boolType()->parse(text, &on, why)) {
                return false;
            }
            toggle->setIsOn(on);
            return true;
        };
    }
    return at;
});

}  // namespace
}  // namespace platform
