#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class CapsuleCollider;
class FPSPlayer;

// The shooter kit's walker: carries the player's capsule over the ground. The object's position is the
// capsule's centre when standing; its feet are standingHeight / 2 below. It is moved by the player's move
// input relative to where it faces, and turned by the look input: yaw on the body, pitch on the camera,
// clamped. It walks up steps no higher than stepHeight and slopes no steeper than slopeLimit, is stopped by
// walls, and falls under the physics gravity when nothing is under it.
//
// The capsule is swept with ray casts rather than pushed by the solver: a kinematic body on the object (made
// kinematic here if it is not) lets it push what it walks into without being knocked over.
class FPSRigidBodyWalker : public Behaviour {
  public:
    float walkSpeed = 4;
    float sprintSpeed = 7;
    float crouchSpeed = 2;
    float standingHeight = 1.8f;
    float crouchHeight = 1.1f;
    float radius = 0.4f;
    float stepHeight = 0.35f;
    float slopeLimit = 45;  // degrees from level
    float maxFallSpeed = 50;
    // Degrees turned per unit of look input.
    float lookSensitivity = 1;
    float pitchMin = -80;
    float pitchMax = 80;
    // The camera's height above the feet when standing; crouching lowers it with the capsule.
    float eyeHeight = 1.6f;
    ObjectRef cameraObject;

    // State, for reading (and the console).
    bool grounded = false;
    bool crouched = false;
    float verticalSpeed = 0;
    float pitch = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    // Late, so that the look input of this frame has been written by the time it is read.
    void lateUpdate() override;

  private:
    struct Ground {
        float height = 0;
        Vector3 normal;
    };

    [[nodiscard]] float height() const { return crouched ? crouchHeight : standingHeight; }
    [[nodiscard]] float feet() const;
    void shapeCapsule();
    void placeCamera();
    // Moves the feet across the ground by delta, stopping at and sliding along walls.
    void moveAcross(Vector3 delta);
    // The highest surface below the capsule's footprint between the feet + stepHeight and `below` under the
    // feet.
    [[nodiscard]] std::optional<Ground> groundUnder(float below) const;
    [[nodiscard]] bool walkable(Vector3 normal) const;
    [[nodiscard]] bool isOwn(const GameObject& object) const;
    [[nodiscard]] bool roomToStand() const;

    Ref<FPSPlayer> player_;
    Ref<CapsuleCollider> capsule_;
};

}  // namespace platform
