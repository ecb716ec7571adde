#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball around the collider's centre; the object's largest scale sets its size.
class SphereCollider : public Collider {
  public:
    [[nodiscard]] float radius() const { return radius_; }
    // Refused (one error line) unless positive and finite.
    bool setRadius(float radius);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  protected:
    [[nodiscard]] std::optional<ShapeHit> raycastLocal(Vector3 origin, Vector3 direction,
                                                       float maxDistance) const override;
    [[nodiscard]] bool overlapsSphereLocal(Vector3 centre, float radius) const override;

  private:
    [[nodiscard]] static float largest(Vector3 scale);
    [[nodiscard]] float scaledRadius() const { return radius_ * largest(builtScale()); }

    float radius_ = 0.5f;
};

}  // namespace platform
