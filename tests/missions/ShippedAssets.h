#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace missions::testing {

// A file of the game's own assets, for a fixture to copy into its asset directory.
inline std::string shippedAsset(const std::string& relative) {
    std::ifstream in(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A direct child by name, active or not; instances of templates carry ids of their own, names stay.
inline platform::GameObject* childNamed(const platform::GameObject& root, std::string_view name) {
    for (const platform::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

}  // namespace missions::testing
