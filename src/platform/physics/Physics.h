#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsWorld;

// The running engine's physics, for behaviours: ray casts, overlap spheres, gravity and the layer matrix.
class Physics {
  public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every layer but the one that ray casts leave out.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on the mask that the ray meets within maxDistance. A direction that is zero or not
    // finite, or an origin that is not finite, is refused with one error line and meets nothing.
    [[nodiscard]] static std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction,
                                                           float maxDistance = kInfinity,
                                                           int layerMask = kDefaultRaycastLayers);
    // Every collider the ray meets, nearest first.
    [[nodiscard]] static std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                                            float maxDistance = kInfinity,
                                                            int layerMask = kDefaultRaycastLayers);
    // Every collider on the mask that touches or lies inside the sphere.
    [[nodiscard]] static std::vector<Ref<Collider>> overlapSphere(Vector3 centre, float radius,
                                                                  int layerMask = kAllLayers);

    [[nodiscard]] static Vector3 gravity();
    static void setGravity(Vector3 gravity);
    // Whether solid colliders and triggers on the two layers meet (queries are not affected).
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] static bool getIgnoreLayerCollision(int a, int b);
    // Takes the transforms moved since the last step, for queries in the same frame.
    static void syncTransforms();

  private:
    static PhysicsWorld& world();
};

}  // namespace platform
