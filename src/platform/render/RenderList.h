#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

// One drawn copy of a mesh, laid out as the instance buffer takes it.
struct MeshInstance {
    float position[3];
    float emissive;  // 1: lit by itself
    float rotation[4];
    float scale[3];
    float depth;  // squared distance from the eye, to sort see-through copies far to near
    float color[4];
};
static_assert(sizeof(MeshInstance) == 16 * sizeof(float));

// One line band, as the instance buffer takes it.
struct LineInstance {
    float start[3];
    float width;
    float end[3];
    float depth;
    float color[4];
};
static_assert(sizeof(LineInstance) == 12 * sizeof(float));

// What the view draws this frame, gathered from every live renderer: per mesh, the solid copies and the
// see-through ones (alpha below 1, sorted far to near), and the lines. It keeps its room from frame to
// frame, so that gathering allocates nothing once the scene has been seen.
class RenderList {
  public:
    void gather(Vector3 eye);

    [[nodiscard]] std::size_t meshCount() const { return solid_.size(); }
    [[nodiscard]] std::span<const MeshInstance> solid(std::size_t mesh) const { return solid_[mesh]; }
    [[nodiscard]] std::span<const MeshInstance> seeThrough(std::size_t mesh) const {
        return seeThrough_[mesh];
    }
    [[nodiscard]] std::span<const LineInstance> lines() const { return lines_; }
    [[nodiscard]] std::size_t instanceCount() const;

  private:
    std::vector<std::vector<MeshInstance>> solid_;
    std::vector<std::vector<MeshInstance>> seeThrough_;
    std::vector<LineInstance> lines_;
};

}  // namespace platform
