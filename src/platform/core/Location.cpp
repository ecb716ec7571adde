/*
 * Reads and writes a value as text, through the accessor functions when they are set and otherwise
 * through the typed memory.
 */
#include "platform/core/Location.h"

#include "platform/core/ValueType.h"

namespace platform {

std::string Location::text() const {
    if (read) {
        return read();
    }
    return type != nullptr ? type->format(value) : std::string();
}

bool Location::assign(std::string_view text, std::string& why) const {
    // Checked first, so it blocks a write accessor as well.
    if (readOnly) {
        why = "read-only";
        return false;
    }
    if (write) {
        return write(text, why);
    }
    if (type == nullptr) {
        why = "nothing to set";
        return false;
    }
    return type->parse(text, value, why);
}

}  // namespace platform
