#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Location.h"

namespace simdjson::dom {
class element;
}

namespace platform {

class SceneReader;

// How values of one C++ type are read from a scene file, printed and parsed by the console, and walked by a
// field path. One instance per type, made on first use.
class ValueType {
  public:
    ValueType() = default;
    ValueType(const ValueType&) = delete;
    ValueType& operator=(const ValueType&) = delete;
    virtual ~ValueType() = default;

    // For error lines: "a bool", "an array of float", "a reference to Button".
    [[nodiscard]] virtual std::string describe() const = 0;
    // Reads a scene file's value, reporting what is wrong with it to the reader.
    virtual void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const = 0;
    [[nodiscard]] virtual std::string format(const void* value) const = 0;
    virtual bool parse(std::string_view text, void* value, std::string& why) const = 0;

    // A default value of the type, held type-erased, and the address of the value inside.
    [[nodiscard]] virtual std::any make() const = 0;
    [[nodiscard]] virtual void* address(std::any& value) const = 0;

    // Field paths: "[3]" and ".name".
    virtual std::optional<Location> element(void* value, std::size_t index, std::string& why) const;
    virtual std::optional<Location> member(void* value, std::string_view name, std::string& why) const;
};

}  // namespace platform
