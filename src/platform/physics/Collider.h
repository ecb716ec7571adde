#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;

// Where a ray met a collider, in world space.
struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

// A collision volume on its object, on the object's layer. Solid colliders stop bodies; triggers only report
// what enters and leaves them. A collider is in the physics world while it is enabled and its object active;
// it follows the object's transform, or moves the object when a rigid body on the same object carries it.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // In the object's own axes, before its scale. Refused (one error line) unless finite.
    [[nodiscard]] Vector3 center() const { return center_; }
    bool setCenter(Vector3 center);

    // Whether it is in the simulation: registered, with settings that make a shape.
    [[nodiscard]] bool simulated() const { return shape_ != nullptr; }
    // The rigid body that carries this collider, if any.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    // Shape queries in world space, against where the physics world last placed the collider. A ray that
    // starts inside a solid volume does not hit it.
    [[nodiscard]] std::optional<ShapeHit> raycast(Vector3 origin, Vector3 direction, float maxDistance) const;
    [[nodiscard]] bool overlapsSphere(Vector3 centre, float radius) const;

    // For the physics world and the navigation mesh builder.
    [[nodiscard]] Vector3 worldPosition() const;
    [[nodiscard]] Quaternion worldRotation() const;
    // The object's scale the shape was last built for (absolute values).
    [[nodiscard]] Vector3 builtScale() const { return builtScale_; }
    // Builds the Bullet shape for the scale; nothing (and one error line) when its settings cannot make one.
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const = 0;
    // Whether a rigid body can carry it; those that cannot stand on their own and follow the object.
    [[nodiscard]] virtual bool canJoinBody() const { return true; }
    // Whether its shape waits for the world's next taking of transforms, because its settings come in more
    // than one call and must not be judged half set.
    [[nodiscard]] virtual bool buildsLate() const { return false; }
    // Triangles of the shape in the collider's frame (scaled, centred), for the navigation mesh.
    virtual void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

  protected:
    // In the collider's frame: centred, scaled, unrotated.
    [[nodiscard]] virtual std::optional<ShapeHit> raycastLocal(Vector3 origin, Vector3 direction,
                                                               float maxDistance) const = 0;
    [[nodiscard]] virtual bool overlapsSphereLocal(Vector3 centre, float radius) const = 0;
    // The world builds the shape again (a size changed while the collider is in the world).
    void shapeChanged();
    // Whether a length of the shape is positive and finite; one error line when it is not.
    bool acceptLength(const char* shape, const char* what, float value) const;
    // The shape as the world last built it; none while the collider is out of the world.
    [[nodiscard]] btCollisionShape* bulletShape() const { return shape_.get(); }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // Takes the object's pose, as the world sees it now.
    void place(Vector3 position, Quaternion rotation);

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicsWorld* world_ = nullptr;  // the engine's physics world outlives every scene object
    Rigidbody* body_ = nullptr;      // the body on the same object, which unregisters it before it goes
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when no body carries the collider
    Vector3 builtScale_ = Vector3::one();
    Vector3 scaledCenter_;
    Vector3 placedPosition_;  // the object's pose the world last took
    Quaternion placedRotation_;
    Quaternion toLocal_;        // the inverse of that rotation
    Vector3 worldCentre_;       // of the shape
    bool turned_ = false;       // the rotation is not the identity
    std::uint64_t serial_ = 0;  // registration order, for a stable order of contacts
    int placedLayer_ = 0;
    int childIndex_ = -1;  // in the body's compound shape
};

}  // namespace platform
