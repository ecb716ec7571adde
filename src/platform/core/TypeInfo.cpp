#include "platform/core/TypeInfo.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

namespace platform {
namespace {

template <class Entry>
const Entry* byName(const std::vector<Entry>& entries, std::string_view name) {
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

}  // namespace platform
