#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;

// How a push is taken: a force over the next step or an impulse at once, each either scaled by the mass or
// not.
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Puts its object under the simulation: the solid colliders on the same object become one body that gravity,
// forces and contacts move, and the body moves the object. A kinematic body is moved by its object instead
// and pushes others without being pushed. Removing the body (destroying or disabling it) leaves the object
// where it is, its colliders standing still.
class Rigidbody : public Behaviour {
  public:
    Rigidbody();
    ~Rigidbody() override;

    void onEnable() override;
    void onDisable() override;

    // Refused (one error line) unless positive and finite.
    [[nodiscard]] float mass() const { return mass_; }
    bool setMass(float mass);
    // Linear and angular drag: the share of the velocity lost per second, as 1 / (1 + drag * dt) per step.
    // Refused unless non-negative and finite.
    [[nodiscard]] float drag() const { return drag_; }
    bool setDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    bool setAngularDrag(float drag);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void setIsKinematic(bool kinematic);

    [[nodiscard]] Vector3 velocity() const;
    bool setVelocity(Vector3 velocity);
    [[nodiscard]] Vector3 angularVelocity() const;
    bool setAngularVelocity(Vector3 velocity);
    [[nodiscard]] Vector3 position() const;

    // Pushes through the centre of mass; nothing for a kinematic body or one not in the world. A force that
    // is not finite is refused (one error line).
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The force is given in the body's own axes.
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A blast of the given strength at a centre: it pushes along the line from a point upwardsModifier below
    // the centre to the body, falling off linearly to nothing at the radius (a radius of 0 reaches everywhere
    // at full strength); nothing beyond the radius.
    void addExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    [[nodiscard]] const std::vector<Collider*>& colliders() const { return colliders_; }

  private:
    friend class PhysicsWorld;
    friend class Collider;

    // Mass, gravity, damping and the kinematic flags onto the Bullet body.
    void configureBody();
    bool takeDrag(const char* what, float drag, float& into);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    Vector3 velocity_;  // kept while the body is out of the world
    Vector3 angularVelocity_;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btCollisionShape> empty_;  // the shape of a body without colliders
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;  // solid colliders on the object, each unregistering before it goes
    Vector3 placedPosition_;            // the object's pose the body last had, to see moves made by others
    Quaternion placedRotation_;
    std::uint64_t serial_ = 0;
    int placedLayer_ = 0;
};

}  // namespace platform
