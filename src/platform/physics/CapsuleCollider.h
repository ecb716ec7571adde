#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule along one of the object's axes (0 x, 1 y, 2 z): a cylinder of the radius capped by two half
// balls, the whole as long as the height (never shorter than the two caps).
class CapsuleCollider : public Collider {
  public:
    [[nodiscard]] float radius() const { return radius_; }
    // Refused (one error line) unless positive and finite.
    bool setRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    // Refused (one error line) unless positive and finite.
    bool setHeight(float height);
    [[nodiscard]] int direction() const { return direction_; }
    // Refused (one error line) unless 0, 1 or 2.
    bool setDirection(int direction);

    [[nodiscard]] std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

  protected:
    [[nodiscard]] std::optional<ShapeHit> raycastLocal(Vector3 origin, Vector3 direction,
                                                       float maxDistance) const override;
    [[nodiscard]] bool overlapsSphereLocal(Vector3 centre, float radius) const override;

  private:
    struct Dimensions {
        float radius;
        float halfSegment;  // from the centre to each cap's centre
    };
    [[nodiscard]] Dimensions dimensions(Vector3 scale) const;
    [[nodiscard]] Vector3 axis() const;

    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace platform
