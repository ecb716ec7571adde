#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class ValueType;

// Where a value that the console or a binding names can be read and written: either a value in memory of a
// known type, or a pair of accessors (for values that are computed or checked when set).
struct Location {
    Location() = default;
    // Spelled out, so that a value location leaves the accessors empty without a missing-initializer warning.
    Location(void* value, const ValueType* type) : value(value), type(type) {}

    void* value = nullptr;
    const ValueType* type = nullptr;
    std::function<std::string()> read;
    std::function<bool(std::string_view text, std::string& why)> write;
    bool readOnly = false;

    [[nodiscard]] bool valid() const { return type != nullptr || static_cast<bool>(read); }
    [[nodiscard]] std::string text() const;
    bool assign(std::string_view text, std::string& why) const;
};

}  // namespace platform
