#pragma once

#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/LiveSet.h"

namespace platform {

// What an object looks like in the 3D view: a simple shape (or a named mesh) with a colour. A zero size
// takes the size of the object's collider.
class MeshRenderer : public Behaviour {
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane, or a mesh name
    Vector3 size;
    Color color{0.6f, 0.6f, 0.6f, 1};
    bool emissive = false;  // lit by itself: flashes, fire, tracers

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = delete;
    MeshRenderer& operator=(const MeshRenderer&) = delete;
    ~MeshRenderer() override;

    void onEnable() override;
    void onDisable() override;

    // The box the shape fills and where its centre sits, in the object's own axes before its scale, and the
    // axis (0 x, 1 y, 2 z) a capsule or cylinder lies along: its collider's, else the side of the size that
    // differs from the other two (a rocket of [0.2, 0.2, 1] lies along z), else y.
    struct Extent {
        Vector3 size;
        Vector3 centre;
        int axis = 1;
    };
    [[nodiscard]] Extent extent() const;

    // Every renderer enabled on an active object.
    [[nodiscard]] static std::span<MeshRenderer* const> live() { return live_.items(); }

  private:
    friend class LiveSet<MeshRenderer>;
    friend class RenderList;

    static inline LiveSet<MeshRenderer> live_;
    std::ptrdiff_t liveSlot_ = -1;
    // The mesh the shape name was last looked up as, so that the name is looked up only when it changes.
    std::string resolvedShape_;
    std::size_t resolvedLibrarySize_ = 0;  // a mesh added since may be the one the name asks for
    int mesh_ = -1;
};

}  // namespace platform
