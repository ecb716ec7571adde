/*
 * Keeps the chosen index within the option list and tells listeners when it changes. Both setters
 * pass a new index through accepts(), while clearOptions resets it directly. The named "value"
 * property at the end goes through setValue, so text written to it gets the same check and event.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

// With three options, 0 to 2 pass and 3 or -1 is refused; with none, every index is.
bool Dropdown::accepts(int value) const {
    if (value >= 0 && static_cast<std::size_t>(value) < options.size()) {
        return true;
    }
    Log::error("drop-down \"{}\": value {} refused: it has {} options", gameObject().id(), value,
               options.size());
    return false;
}

// The current value returns true before the check, so 0 succeeds on an empty list and repeats
// raise no event.
bool Dropdown::setValue(int value) {
    if (value == value_) {
        return true;
    }
    if (!accepts(value)) {
        return false;
    }
    // Stored before the event runs, so a listener that calls value() sees the new index.
    value_ = value;
    // An object not yet in a world is still being read from its file: its bindings may not be bound yet.
    if (gameObject().world() != nullptr) {
        onValueChanged.invoke(value);
    }
    return true;
}

bool Dropdown::setValueWithoutNotify(int value) {
    if (value != value_ && !accepts(value)) {
        return false;
    }
    value_ = value;
    return true;
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::clearOptions() {
    options.clear();
    // Assigned directly, because setValue would refuse 0 on an empty list when the old value was
    // different.
    value_ = 0;
}

REGISTER_TYPE(Dropdown) {
    // Options come before the value: a file sets fields in this order, so the value is checked against them.
    type.field("options", &Dropdown::options)
        .property("value", &Dropdown::value, &Dropdown::setValue)
        .field<bool>("interactable", &Dropdown::interactable)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .property("enabled", &Dropdown::enabled, &Dropdown::setEnabled)
        .operation("setValue", &Dropdown::setValue)
        .operation("clearOptions", &Dropdown::clearOptions);
}

namespace {

[[maybe_unused]] const bool valueProperty = ObjectProperties::add("value", [](GameObject& object) {
    std::optional<Location> at;
    if (Dropdown* dropdown = object.getComponent<Dropdown>()) {
        at.emplace();
        at->read = [dropdown] { return std::to_string(dropdown->value()); };
        // Text that does not parse, or an index setValue refuses, returns false and leaves the
        // value as it was.
        at->write = [dropdown](std::string_view text, std::string& why) {
            int value = 0;
            if (!intType()->parse(text, &value, why)) {
                return false;
            }
            if (!dropdown->setValue(value)) {
                why = std::to_string(value) + " is not one of the " +
                      std::to_string(dropdown->options.size()) + " options";
                return false;
            }
            return true;
        };
    }
    return at;
});

}  // namespace
}  // namespace platform
