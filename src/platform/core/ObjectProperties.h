#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Location.h"

namespace platform {

class Behaviour;
class GameObject;

// The properties a console path can end in on a referenced object (".active", ".text", ".fill", ...). Each
// module adds those of its components; a property answers only for objects that have what it reads.
class ObjectProperties {
  public:
    // Gives the property's location on an object, or nothing when the object lacks it.
    using Locator = std::function<std::optional<Location>(GameObject& object)>;

    // A fallback answers only for objects that none of the other properties of its name answers for.
    static bool add(std::string name, Locator locate, bool fallback = false);
    static std::optional<Location> locate(GameObject& object, std::string_view name, std::string& why);
    // ".enabled" of one behaviour, when a path names the behaviour itself.
    static Location enabledOf(Behaviour& behaviour);

  private:
    struct Entry {
        std::string name;
        Locator locate;
        bool fallback = false;
    };
    static std::vector<Entry>& entries();
};

}  // namespace platform
