/*
 * Default answers to a field path for types without elements or fields: no location, and a reason
 * built from describe().
 */
#include "platform/core/ValueType.h"

namespace platform {

std::optional<Location> ValueType::element(void* /*value*/, std::size_t /*index*/, std::string& why) const {
    why = describe() + " has no elements";
    return std::nullopt;
}

std::optional<Location> ValueType::member(void* /*value*/, std::string_view name, std::string& why) const {
    why = describe() + " has no field \"" + std::string(name) + "\"";
    return std::nullopt;
}

}  // namespace platform
