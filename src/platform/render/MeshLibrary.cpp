/*
 * Keeps meshes in a list where a mesh's position is its number, with the built-in shapes first.
 * add checks a mesh before storing it and resolve turns a name into a number. Entries are never
 * removed or moved, so a number stays good once given out.
 */
#include "platform/render/MeshLibrary.h"

#include <utility>

#include "platform/log/Log.h"

namespace platform {

MeshLibrary& MeshLibrary::instance() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    // The order must match kBox to kPlane, which are positions in this list.
    entries_.push_back({"box", ShapeMesh::box()});
    entries_.push_back({"sphere", ShapeMesh::sphere()});
    entries_.push_back({"cylinder", ShapeMesh::cylinder()});
    entries_.push_back({"plane", ShapeMesh::plane()});
}

int MeshLibrary::add(std::string name, ShapeMesh mesh) {
    if (name == "capsule" || name == "box" || name == "sphere" || name == "cylinder" || name == "plane") {
        Log::error("mesh \"{}\": a shape's name, refused", name);
        return -1;
    }
    if (mesh.vertices.empty() || mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        Log::error("mesh \"{}\": no whole triangles, refused", name);
        return -1;
    }
    for (const auto& vertex : mesh.vertices) {
        if (!vertex.position.isFinite() || !vertex.normal.isFinite()) {
            Log::error("mesh \"{}\": a vertex is not finite, refused", name);
            return -1;
        }
    }
    // An index equal to the vertex count is already out of range: 4 vertices allow 0 to 3.
    for (const std::uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            Log::error("mesh \"{}\": index {} past its {} vertices, refused", name, index,
                       mesh.vertices.size());
            return -1;
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            // The number stays and only the generation rises, so holders of the number need no new
            // lookup.
            entries_[i].mesh = std::move(mesh);
            ++entries_[i].generation;
            return static_cast<int>(i);
        }
    }
    reported_.erase(name);
    entries_.push_back({std::move(name), std::move(mesh)});
    return static_cast<int>(entries_.size() - 1);
}

int MeshLibrary::resolve(std::string_view name) {
    if (name == "capsule") {
        return kCapsule;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    // emplace succeeds only the first time, which limits the error to one line per missing name.
    if (reported_.emplace(name).second) {
        Log::error("mesh \"{}\": no such mesh, drawn as a box", name);
    }
    return kBox;
}

}  // namespace platform
