/*
 * Moves a capsule by ray casts in a fixed order each physics step: settle the crouch, move
 * horizontally, then find the ground and set the height. The crouch comes first because the wall
 * probes depend on the capsule's current height, and the ground check comes after the move because
 * it must look under the new place. The object's position stays the standing centre even when
 * crouched, and the feet, capsule and camera are all worked out from it. Looking is separate and
 * happens per frame, turning the body for yaw and tilting just the camera for pitch, so the body's
 * facing gives the walking directions.
 */
#include "platform/kits/shooter/FPSRigidBodyWalker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// How far the capsule keeps from what it touches, so that rays cast from it next step start clear.
constexpr float kSkin = 0.02f;
// Probes sit this share of the radius out from the axis: near the rim, inside the round.
constexpr float kRim = 0.7f;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

REGISTER_TYPE(FPSRigidBodyWalker) {
    type.field("walkSpeed", &FPSRigidBodyWalker::walkSpeed)
        .field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed)
        .field("crouchSpeed", &FPSRigidBodyWalker::crouchSpeed)
        .field("standingHeight", &FPSRigidBodyWalker::standingHeight)
        .field("crouchHeight", &FPSRigidBodyWalker::crouchHeight)
        .field("radius", &FPSRigidBodyWalker::radius)
        .field("stepHeight", &FPSRigidBodyWalker::stepHeight)
        .field("slopeLimit", &FPSRigidBodyWalker::slopeLimit)
        .field("maxFallSpeed", &FPSRigidBodyWalker::maxFallSpeed)
        .field("lookSensitivity", &FPSRigidBodyWalker::lookSensitivity)
        .field("pitchMin", &FPSRigidBodyWalker::pitchMin)
        .field("pitchMax", &FPSRigidBodyWalker::pitchMax)
        .field("eyeHeight", &FPSRigidBodyWalker::eyeHeight)
        .field("cameraObject", &FPSRigidBodyWalker::cameraObject)
        .field("grounded", &FPSRigidBodyWalker::grounded)
        .field("crouched", &FPSRigidBodyWalker::crouched)
        .field("verticalSpeed", &FPSRigidBodyWalker::verticalSpeed)
        .field("pitch", &FPSRigidBodyWalker::pitch);
}

void FPSRigidBodyWalker::awake() {
    // Before the first physics step, so that the solver never gets to push the capsule about.
    player_ = gameObject().getComponent<FPSPlayer>();
    capsule_ = gameObject().getComponent<CapsuleCollider>();
    if (capsule_.empty()) {
        Log::error("walker on \"{}\": no capsule collider on the object; one is added", gameObject().id());
        capsule_ = &gameObject().addComponent<CapsuleCollider>();
    }
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>(); body != nullptr && !body->isKinematic()) {
        body->setIsKinematic(true);
    }
    // The comparisons are negated so that a NaN height or radius fails them as well. Making both
    // heights equal turns crouching off without a separate flag, since height() then gives the
    // same value in both states.
    if (!(standingHeight > 2 * radius) || !(crouchHeight > 0) || crouchHeight > standingHeight) {
        Log::error(
            "walker on \"{}\": heights {} standing, {} crouched do not fit radius {}; crouching is off",
            gameObject().id(), standingHeight, crouchHeight, radius);
        crouchHeight = standingHeight;
    }
    shapeCapsule();
}

void FPSRigidBodyWalker::start() {
    if (cameraObject.empty()) {
        if (const Camera* camera = gameObject().getComponentInChildren<Camera>()) {
            cameraObject = &camera->gameObject();
        }
    }
    placeCamera();
}

// Uses standingHeight even while crouched, because crouching shortens the capsule around a lowered
// centre and leaves the object's position alone.
float FPSRigidBodyWalker::feet() const {
    return transform().position().y - standingHeight / 2;
}

// Must be called whenever crouched changes. With heights 1.8 and 1.1 the crouched centre is (1.1 -
// 1.8) / 2 = -0.35, so the capsule's bottom is at -0.35 - 0.55 = -0.9, the same as when standing.
void FPSRigidBodyWalker::shapeCapsule() {
    CapsuleCollider* capsule = capsule_.get();
    if (capsule == nullptr) {
        return;
    }
    capsule->setRadius(radius);
    capsule->setHeight(height());
    // The feet stay where they are: a crouched capsule is a shorter one sitting on the same ground.
    capsule->setCenter({0, (height() - standingHeight) / 2, 0});
}

void FPSRigidBodyWalker::placeCamera() {
    GameObject* camera = cameraObject.get();
    if (camera == nullptr) {
        return;
    }
    const float lowered = standingHeight - height();
    // The local origin is the standing centre, so half the standing height is taken off the eye
    // height. With the defaults the camera sits at 1.6 - 0.9 = 0.7 when standing, and at 0 when
    // crouched, 0.7 lower.
    camera->transform().setLocalPosition({0, eyeHeight - standingHeight / 2 - lowered, 0});
    camera->transform().setLocalEulerAngles({pitch, 0, 0});
}

void FPSRigidBodyWalker::lateUpdate() {
    const FPSPlayer* player = player_.get();
    if (player == nullptr || player->dead()) {
        return;
    }
    const float yaw = player->lookX * lookSensitivity;
    const float tilt = player->lookY * lookSensitivity;
    // Turned about the world's up axis and applied to the body alone, which keeps the capsule
    // upright while the camera tilts.
    if (std::isfinite(yaw) && yaw != 0) {
        transform().rotate(Vector3::up(), yaw, Space::World);
    }
    // pitch accumulates from frame to frame, so one non-finite input would spoil it for good; such
    // input is dropped. At a pitch of -75, a tilt of 10 gives -85, which is clamped to -80.
    if (std::isfinite(tilt)) {
        // Looking up is a negative turn about the camera's right axis.
        pitch = std::clamp(pitch - tilt, pitchMin, pitchMax);
    }
    placeCamera();
}

bool FPSRigidBodyWalker::isOwn(const GameObject& object) const {
    return &object == &gameObject() || object.transform().isChildOf(transform());
}

// The normal's y is the cosine of the slope's angle: 1 on level ground, 0 on a wall, negative on a
// ceiling. At a limit of 45 degrees the threshold is about 0.707, so a 30 degree slope (0.866)
// passes and a 60 degree one (0.5) does not. The small tolerance keeps a slope exactly at the
// limit from failing by rounding.
bool FPSRigidBodyWalker::walkable(Vector3 normal) const {
    return normal.y >= std::cos(slopeLimit * std::numbers::pi_v<float> / 180) - 1e-4f;
}

// Casts five rays down, one at the centre and four near the rim, so the capsule is still held when
// its middle hangs over an edge. They start just above step height, which lets a step in front of
// the feet be found as ground, and end `below` under the feet.
std::optional<FPSRigidBodyWalker::Ground> FPSRigidBodyWalker::groundUnder(float below) const {
    const Vector3 centre = transform().position();
    const float top = feet() + stepHeight + kSkin;
    const float rim = radius * kRim;
    const std::array<Vector3, 5> offsets{Vector3{0, 0, 0}, Vector3{rim, 0, 0}, Vector3{-rim, 0, 0},
                                         Vector3{0, 0, rim}, Vector3{0, 0, -rim}};
    std::optional<Ground> highest;
    for (const Vector3 offset : offsets) {
        const Vector3 origin{centre.x + offset.x, top, centre.z + offset.z};
        for (const RaycastHit& hit : Physics::raycastAll(origin, {0, -1, 0}, stepHeight + kSkin + below)) {
            const Collider* collider = hit.collider.get();
            const GameObject* object = hit.gameObject.get();
            if (collider == nullptr || object == nullptr || collider->isTrigger() || isOwn(*object)) {
                continue;
            }
            // Strictly higher, so on level ground the centre ray's hit, taken first, is the one
            // kept.
            if (!highest || hit.point.y > highest->height) {
                highest = Ground{hit.point.y, hit.normal};
            }
            break;
        }
    }
    return highest;
}

void FPSRigidBodyWalker::moveAcross(Vector3 delta) {
    Vector3 remaining = flat(delta);
    const float foot = feet();
    const float top = foot + height();
    // The lowest probe is just above step height, so anything lower is left for groundUnder to
    // climb. With the feet at 0 and the defaults, the probes are at 0.37, 1.085 and 1.78. The
    // upper bound keeps the low probe inside a capsule that is shorter than the step height.
    const float low = std::min(foot + stepHeight + kSkin, top - kSkin);
    const std::array<float, 3> heights{low, (low + top) / 2, top - kSkin};
    // Each pass moves as far as the nearest wall allows and keeps the part that slides along it.
    // Further passes let the slide meet a second wall, as in a corner, and the fixed count bounds
    // the work.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float length = remaining.length();
        if (length < 1e-6f) {
            return;
        }
        const Vector3 direction = remaining * (1 / length);
        const Vector3 across{-direction.z, 0, direction.x};
        const Vector3 centre = transform().position();
        float allowed = length;
        std::optional<Vector3> wall;
        for (const float y : heights) {
            for (const float side : {0.0f, radius * kRim, -radius * kRim}) {
                // From a probe off the axis, the capsule's side is nearer along the direction than the
                // radius.
                const float inner = std::sqrt(std::max(radius * radius - side * side, 0.0f));
                const Vector3 origin = Vector3{centre.x, y, centre.z} + across * side;
                for (const RaycastHit& hit : Physics::raycastAll(origin, direction, inner + length + kSkin)) {
                    const Collider* collider = hit.collider.get();
                    const GameObject* object = hit.gameObject.get();
                    if (collider == nullptr || object == nullptr || collider->isTrigger() || isOwn(*object)) {
                        continue;
                    }
                    if (walkable(hit.normal)) {
                        break;  // a slope it can walk up, which the ground check climbs
                    }
                    // The distance from the capsule's side to the wall, less the skin: a hit at
                    // 0.5 on the axis leaves 0.5 - 0.4 - 0.02 = 0.08. Held at 0, so a capsule
                    // already too close stays put and is not moved backwards. A wall is recorded
                    // only when it shortens the move.
                    const float free = std::max(hit.distance - inner - kSkin, 0.0f);
                    if (free < allowed) {
                        allowed = free;
                        wall = hit.normal;
                    }
                    break;
                }
            }
        }
        transform().setPosition(centre + direction * allowed);
        if (!wall) {
            return;
        }
        // Slide: what is left of the move, less its part into the wall.
        Vector3 normal = flat(*wall);
        const float normalLength = normal.length();
        // A surface facing straight up or down has no horizontal direction to slide along, and
        // dividing by its length would be a division by nearly zero.
        if (normalLength < 1e-6f) {
            return;
        }
        normal = normal * (1 / normalLength);
        remaining = direction * (length - allowed);
        // A remainder of (0.06, 0, 0.08) against a wall with normal (0, 0, -1) becomes (0.06, 0,
        // 0). Head on, nothing is left and the next pass returns at its length check.
        remaining = remaining - normal * remaining.dot(normal);
    }
}

// Probes the space that standing up would add, from just under the crouched top to just over the
// standing top. With the defaults and the feet at 0 that is from 1.08 up to 1.82. One solid hit
// that is not the player's own is enough to refuse.
bool FPSRigidBodyWalker::roomToStand() const {
    const Vector3 centre = transform().position();
    const float from = feet() + crouchHeight - kSkin;
    const float rise = standingHeight - crouchHeight + 2 * kSkin;
    const float rim = radius * kRim;
    for (const Vector3 offset : {Vector3{0, 0, 0}, Vector3{rim, 0, 0}, Vector3{-rim, 0, 0},
                                 Vector3{0, 0, rim}, Vector3{0, 0, -rim}}) {
        for (const RaycastHit& hit :
             Physics::raycastAll({centre.x + offset.x, from, centre.z + offset.z}, Vector3::up(), rise)) {
            const Collider* collider = hit.collider.get();
            const GameObject* object = hit.gameObject.get();
            if (collider != nullptr && object != nullptr && !collider->isTrigger() && !isOwn(*object)) {
                return false;
            }
        }
    }
    return true;
}

void FPSRigidBodyWalker::fixedUpdate() {
    const float step = Time::fixedDeltaTime();
    const FPSPlayer* player = player_.get();
    // Without a living player there is no walking or crouching, but the ground and fall code below
    // still runs, so a body that dies in the air comes down.
    const bool alive = player != nullptr && !player->dead();

    const bool wantCrouch = alive && player->crouchHold;
    // Crouching needs no check, while standing up waits for headroom. If there is none, crouched
    // stays set and the test is repeated on the next step.
    if (wantCrouch != crouched && (wantCrouch || roomToStand())) {
        crouched = wantCrouch;
        shapeCapsule();
        placeCamera();
    }

    if (alive) {
        float x = std::isfinite(player->moveX) ? player->moveX : 0;
        float y = std::isfinite(player->moveY) ? player->moveY : 0;
        // Scaled down only above length 1, so a diagonal (1, 1) becomes about (0.707, 0.707) and
        // is no faster than straight ahead, while a half-pushed stick still walks at half speed.
        if (const float length = std::sqrt(x * x + y * y); length > 1) {
            x /= length;
            y /= length;
        }
        // Crouching takes precedence over sprinting when both are held.
        const float speed = crouched ? crouchSpeed : player->sprintHold ? sprintSpeed : walkSpeed;
        Vector3 forward = flat(transform().forward());
        Vector3 right = flat(transform().right());
        forward = forward.length() > 1e-6f ? forward.normalized() : Vector3::forward();
        right = right.length() > 1e-6f ? right.normalized() : Vector3::right();
        moveAcross((right * x + forward * y) * (speed * step));
    }

    const float gravity = Physics::gravity().y;
    // Down is negative, so the larger of the two values is the slower fall and the limit caps the
    // speed.
    const float falling = std::max(verticalSpeed + gravity * step, -maxFallSpeed);
    // Standing, it follows the ground down a step; falling, it lands on what this step's fall reaches.
    const float reach = grounded ? stepHeight : std::max(-falling * step, 0.0f) + kSkin;
    const std::optional<Ground> ground = groundUnder(reach);
    float foot = feet();
    if (ground && walkable(ground->normal)) {
        grounded = true;
        verticalSpeed = 0;
        foot = ground->height;
    } else {
        grounded = false;
        verticalSpeed = falling;
        foot += falling * step;
        if (ground) {
            // Too steep to stand on: it holds the capsule up where it is no higher than the feet, and the
            // capsule slides off it, downhill.
            foot = std::max(foot, std::min(ground->height, feet()));
            // feet() still gives the height before this step's fall, as the position's height is
            // not written until the end. From feet at 1.00 falling to 0.98, a steep surface at
            // 0.99 holds them at 0.99 and the speed drops to 0; one at 1.20 holds them at 1.00
            // without lifting them.
            verticalSpeed = foot > feet() + falling * step ? 0 : verticalSpeed;
            // The horizontal part of an upward-facing normal points down the slope.
            const Vector3 downhill = flat(ground->normal);
            if (downhill.length() > 1e-6f) {
                moveAcross(downhill.normalized() * (walkSpeed * step));
            }
        }
    }
    // Read again here because moveAcross may have changed x and z since the step began.
    const Vector3 at = transform().position();
    transform().setPosition({at.x, foot + standingHeight / 2, at.z});
}

}  // namespace platform
