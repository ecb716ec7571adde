/*
 * Finds a named property on an object and returns a Location that reads and writes it as text.
 * Entries are added to one shared list, and locate asks those with the right name until one
 * answers. The Locations built here hold accessors that refer to the object or behaviour itself,
 * so they must not be used after it has gone.
 */
#include "platform/core/ObjectProperties.h"

#include "platform/core/GameObject.h"
#include "platform/core/ValueTypes.h"

namespace platform {

std::vector<ObjectProperties::Entry>& ObjectProperties::entries() {
    // Built on the first call, so static initialisers can add entries whatever order the source
    // files are initialised in.
    static std::vector<Entry> all;
    return all;
}

// Several entries may share a name; among those of the same kind, the one added first is asked
// first.
bool ObjectProperties::add(std::string name, Locator locate, bool fallback) {
    entries().push_back(Entry{std::move(name), std::move(locate), fallback});
    return true;
}

std::optional<Location> ObjectProperties::locate(GameObject& object, std::string_view name,
                                                 std::string& why) {
    bool named = false;
    // Two passes, so a fallback is asked only after the ordinary entries of that name have found
    // nothing, even if it was added before them.
    for (const bool fallbacks : {false, true}) {
        for (const Entry& entry : entries()) {
            if (entry.name != name || entry.fallback != fallbacks) {
                continue;
            }
            named = true;
            if (auto found = entry.locate(object)) {
                return found;
            }
        }
    }
    // Tells a known name that does not fit this object from a name that no entry has.
    why = named ? "object \"" + object.id() + "\" has nothing with \"" + std::string(name) + "\""
                : "no field or property \"" + std::string(name) + "\"";
    return std::nullopt;
}

Location ObjectProperties::enabledOf(Behaviour& behaviour) {
    Location at;
    at.read = [&behaviour] { return std::string(behaviour.enabled() ? "true" : "false"); };
    at.write = [&behaviour](std::string_view text, std::string& why) {
        // Parsed into a local first, so text that does not parse leaves the behaviour unchanged.
        bool enabled = false;
        if (!boolType()->parse(text, &enabled, why)) {
            return false;
        }
        behaviour.setEnabled(enabled);
        return true;
    };
    return at;
}

namespace {

// The object's own properties.
[[maybe_unused]] const bool activeProperty = ObjectProperties::add("active", [](GameObject& object) {
    Location at;
    // This is the object's own flag: an object switched on under an inactive parent still reads
    // "true".
    at.read = [&object] { return std::string(object.activeSelf() ? "true" : "false"); };
    at.write = [&object](std::string_view text, std::string& why) {
        bool active = false;
        if (!boolType()->parse(text, &active, why)) {
            return false;
        }
        object.setActive(active);
        return true;
    };
    return std::optional<Location>(at);
});

// A vector of the object's transform, in the world, read and written in the console's value form.
std::optional<Location> transformVector(GameObject& object, Vector3 (Transform::*get)() const,
                                        void (Transform::*set)(Vector3)) {
    // Uses the getter and setter instead of a pointer to memory, so a write goes through the
    // transform's own setter. The member pointers are captured by value because they are
    // parameters that end with this call.
    Location at;
    at.read = [&object, get] {
        const Vector3 value = (object.transform().*get)();
        return vector3Type()->format(&value);
    };
    at.write = [&object, set](std::string_view text, std::string& why) {
        Vector3 value;
        if (!vector3Type()->parse(text, &value, why)) {
            return false;
        }
        (object.transform().*set)(value);
        return true;
    };
    return at;
}

[[maybe_unused]] const bool positionProperty = ObjectProperties::add("position", [](GameObject& object) {
    return transformVector(object, &Transform::position, &Transform::setPosition);
});

// Euler angles in degrees.
[[maybe_unused]] const bool rotationProperty = ObjectProperties::add("rotation", [](GameObject& object) {
    return transformVector(object, &Transform::eulerAngles, &Transform::setEulerAngles);
});

}  // namespace
}  // namespace platform
