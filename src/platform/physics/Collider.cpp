/*
 * Ties a collider to the physics world and turns world-space queries into the shape's own frame.
 * Enabling registers it, disabling or destruction removes it, and a changed setting has the world
 * rebuild it while it is in one. place() stores the pose and the values derived from it; the
 * queries answer from those, so they are as fresh as the last place().
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    // The derived collider is already destroyed here, so the removal must not call makeShape() or
    // another pure virtual method.
    if (world_ != nullptr) {
        world_->removeCollider(*this);
    }
}

void Collider::onEnable() {
    PhysicsWorld::current().addCollider(*this);
}

void Collider::onDisable() {
    if (world_ != nullptr) {
        world_->removeCollider(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        shapeChanged();
    }
}

bool Collider::setCenter(Vector3 center) {
    if (!center.isFinite()) {
        Log::error("collider on \"{}\": centre refused: not a finite number", gameObject().id());
        return false;
    }
    center_ = center;
    shapeChanged();
    return true;
}

bool Collider::acceptLength(const char* shape, const char* what, float value) const {
    if (!std::isfinite(value) || value <= 0) {
        Log::error("{} collider on \"{}\": {} {} refused: it must be positive and finite", shape,
                   gameObject().id(), what, value);
        return false;
    }
    return true;
}

void Collider::shapeChanged() {
    // Outside a world a setter only stores its value.
    if (world_ != nullptr) {
        world_->rebuildCollider(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_;
}

void Collider::place(Vector3 position, Quaternion rotation) {
    placedPosition_ = position;
    placedRotation_ = rotation;
    toLocal_ = rotation.inverse();
    // Lets the queries skip the rotations for an object that is not turned.
    turned_ = rotation != Quaternion::identity();
    worldCentre_ = position + rotation * scaledCenter_;
}

Vector3 Collider::worldPosition() const {
    return worldCentre_;
}

Quaternion Collider::worldRotation() const {
    return placedRotation_;
}

std::optional<ShapeHit> Collider::raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    if (!shape_) {
        return std::nullopt;
    }
    if (!turned_) {
        return raycastLocal(origin - worldCentre_, direction, maxDistance);
    }
    // Turning the ray leaves distances as they are, so only the normal has to be turned back.
    auto hit = raycastLocal(toLocal_ * (origin - worldCentre_), toLocal_ * direction, maxDistance);
    if (hit) {
        hit->normal = placedRotation_ * hit->normal;
    }
    return hit;
}

bool Collider::overlapsSphere(Vector3 centre, float radius) const {
    return shape_ &&
           overlapsSphereLocal(turned_ ? toLocal_ * (centre - worldCentre_) : centre - worldCentre_, radius);
}

}  // namespace platform
