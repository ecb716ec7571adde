#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/render/ShapeMesh.h"

namespace platform {

// The meshes a MeshRenderer's shape can name: the simple shapes, made here, and any added by name. A
// capsule is no mesh of its own: it is drawn as a cylinder between two balls.
class MeshLibrary {
  public:
    static constexpr int kBox = 0;
    static constexpr int kSphere = 1;
    static constexpr int kCylinder = 2;
    static constexpr int kPlane = 3;
    static constexpr int kCapsule = -2;

    [[nodiscard]] static MeshLibrary& instance();

    // The shapes made here that close around their inside; each is also its own mirror image about its
    // axes, so a negative scale changes nothing but the way its faces wind.
    [[nodiscard]] static bool closed(int index) {
        return index == kBox || index == kSphere || index == kCylinder;
    }

    // Adds a mesh under a name, or replaces the one of that name. Refused (one error line) for a shape's
    // name, an empty mesh, a vertex that is not finite or an index out of range. Returns its number or -1.
    int add(std::string name, ShapeMesh mesh);

    // The mesh a shape name draws: a name without a mesh is reported once, and draws as a box.
    [[nodiscard]] int resolve(std::string_view name);

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] const ShapeMesh& mesh(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).mesh;
    }
    [[nodiscard]] const std::string& name(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).name;
    }
    // Counts the replacements of a mesh, so that a copy made of it (on the GPU) knows when it is stale.
    [[nodiscard]] std::uint32_t generation(int index) const {
        return entries_.at(static_cast<std::size_t>(index)).generation;
    }

  private:
    MeshLibrary();

    struct Entry {
        std::string name;
        ShapeMesh mesh;
        std::uint32_t generation = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_set<std::string> reported_;
};

}  // namespace platform
