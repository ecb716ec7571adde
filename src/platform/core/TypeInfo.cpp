/*
 * Name lookups in a type's description, and the search for the live behaviour that stands for the
 * type, where a registered instance wins over a walk of the world.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace platform {
namespace {

template <class Entry>
const Entry* byName(const std::vector<Entry>& entries, std::string_view name) {
    // A linear search, so the first of two entries with one name wins; the pointer holds until the
    // vector next grows.
    auto found =
        std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    return byName(fields, fieldName);
}
const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    return byName(operations, operationName);
}
const TaskInfo* TypeInfo::task(std::string_view taskName) const {
    return byName(tasks, taskName);
}

void* TypeInfo::registeredInstance() const {
    Behaviour* instance = registered ? registered() : nullptr;
    return instance != nullptr && cast ? cast(*instance) : nullptr;
}

Behaviour* TypeInfo::findInstance(const World& world) const {
    if (kind != TypeKind::Behaviour || !cast) {
        return nullptr;
    }
    // Returned even when its object is inactive; the activity test below applies to the search
    // alone.
    if (Behaviour* instance = registered ? registered() : nullptr) {
        return instance;
    }
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            // Derived behaviours match too, since cast accepts them.
            if (cast(*component) != nullptr) {
                return component.get();
            }
        }
    }
    return nullptr;
}

}  // namespace platform
