#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;
class Transform;
class World;

// Objects made at run time from the files in assets/templates. A template is read once and checked whole;
// each instance gets ids of its own ("bomb#3").
class Templates {
  public:
    Templates(World& world, std::filesystem::path assetDirectory);

    // The new instance's root object, or nullptr (with one error line) when the template cannot be used.
    // placedBy names the object that asked for the copy, so that a line about a broken template also says
    // which of its users is left without it.
    GameObject* instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr, std::string_view placedBy = {});
    // The console's way to put a template into the running scene: the copy's root id, or empty when the
    // template cannot be used (the log says why).
    static std::string place(std::string name, Vector3 position);

  private:
    // The template's text, read once; it is checked whole at every instance.
    const std::string* document(std::string_view name, std::string_view placedBy);

    World& world_;
    std::filesystem::path assetDirectory_;
    std::unordered_map<std::string, std::string> documents_;
};

}  // namespace platform
