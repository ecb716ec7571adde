/*
 * Turns a template's name into live objects: the file's text is fetched or taken from the cache,
 * parsed into new objects, given ids of their own, posed, and handed to the world. Only the text
 * is shared between copies.
 */
#include "platform/core/Templates.h"

#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// ", placed by "id"" when a placing object is named, else nothing.
std::string placedByText(std::string_view placedBy) {
    return placedBy.empty() ? std::string() : ", placed by \"" + std::string(placedBy) + "\"";
}

}  // namespace

Templates::Templates(World& world, std::filesystem::path assetDirectory)
    : world_(world), assetDirectory_(std::move(assetDirectory)) {}

const std::string* Templates::document(std::string_view name, std::string_view placedBy) {
    const std::string key(name);
    // Only successful reads are kept, so a missing file is looked for, and logged, again at each
    // request.
    if (auto found = documents_.find(key); found != documents_.end()) {
        return &found->second;
    }
    // The name becomes part of a path, so separators are refused to keep the lookup inside the
    // templates directory.
    const bool plainName =
        !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
    if (!plainName) {
        Log::error("templates: \"{}\" is not a template name{}", name, placedByText(placedBy));
        return nullptr;
    }
    const std::filesystem::path file = assetDirectory_ / "templates" / (key + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::error("templates: no template \"{}\" ({} cannot be read){}", name, file.string(),
                   placedByText(placedBy));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The pointer outlives later insertions, because an unordered_map does not move its elements
    // when it rehashes.
    return &documents_.emplace(key, text.str()).first->second;
}

GameObject* Templates::instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent, std::string_view placedBy) {
    const std::string* source = document(name, placedBy);
    if (source == nullptr) {
        return nullptr;
    }
    const std::string file = (assetDirectory_ / "templates" / (std::string(name) + ".json")).string();
    SceneReader reader(file + placedByText(placedBy));
    auto objects = reader.read(*source);
    if (!objects || objects->empty()) {
        if (objects) {
            Log::error("templates: \"{}\" ({}) has no objects{}", name, file, placedByText(placedBy));
        }
        return nullptr;
    }
    // One number serves the whole copy: with 3, "bomb" and "fuse" become "bomb#3" and "fuse#3".
    // The ids change before the world adopts the objects.
    const std::string suffix = "#" + std::to_string(world_.takeObjectNumber());
    for (auto& object : *objects) {
        object->setId(object->id() + suffix);
    }
    // The first object in the file counts as the root. The reference stays good when the list is
    // moved below, as that moves the pointers and not the objects.
    GameObject& root = *objects->front();
    if (parent != nullptr) {
        // Parent first, pose second: set earlier, the world position would be kept as a local one
        // and read as an offset from the parent. The root's local scale stays as the file gives
        // it.
        root.transform().setParent(parent, false);
    }
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    world_.adopt(std::move(*objects), world_.currentSceneSerial());
    return &root;
}

std::string Templates::place(std::string name, Vector3 position) {
    if (!Runtime::running()) {
        return {};
    }
    GameObject* root = Runtime::templates().instantiate(name, position, Quaternion::identity());
    return root != nullptr ? root->id() : std::string();
}

// The console places a template as `call Templates.instantiate NAME [X, Y, Z]`.
REGISTER_TYPE(Templates) {
    // Bound to place, which takes and returns plain values, rather than to the member that needs a
    // Transform pointer.
    type.staticOperation("instantiate", &Templates::place);
}

}  // namespace platform
