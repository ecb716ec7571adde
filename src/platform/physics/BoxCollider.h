#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of the given size, centred on the collider's centre, along the object's axes.
class BoxCollider : public Collider {
  public:
    [[nodiscard]] Vector3 size() const { return size_; }
    // Refused (one error line) unless every side is positive and finite.
    bool setSize(Vector3 size);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

    // The triangles of an axis-aligned box of these half extents around the origin.
    static void appendBox(Vector3 halfExtents, Vector3 centre, std::vector<Vector3>& vertices,
                          std::vector<int>& indices);

  protected:
    [[nodiscard]] std::optional<ShapeHit> raycastLocal(Vector3 origin, Vector3 direction,
                                                       float maxDistance) const override;
    [[nodiscard]] bool overlapsSphereLocal(Vector3 centre, float radius) const override;

  private:
    [[nodiscard]] Vector3 halfExtents() const { return size_.scaled(builtScale()) * 0.5f; }

    Vector3 size_ = Vector3::one();
};

}  // namespace platform
