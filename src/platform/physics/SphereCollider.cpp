/*
 * Gives Bullet a sphere shape and answers ray and overlap tests itself, in coordinates whose
 * origin is the ball's centre. Sizes are radius_ times the largest scale component: makeShape
 * takes the scale it is given, the other methods the built one.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

namespace platform {

bool SphereCollider::setRadius(float radius) {
    if (!acceptLength("sphere", "radius", radius)) {
        return false;
    }
    radius_ = radius;
    // The new radius has to be stored first, as makeShape reads it from the field.
    shapeChanged();
    return true;
}

// A sphere shape cannot be stretched, so one factor serves all axes: radius 0.5 at scale (1, 3, 2)
// becomes 1.5.
float SphereCollider::largest(Vector3 scale) {
    return std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(radius_ * largest(scale));
}

void SphereCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // The navigation mesh only needs what the ball blocks: its bounding box is near enough.
    const float r = scaledRadius();
    BoxCollider::appendBox({r, r, r}, Vector3::zero(), vertices, indices);
}

// Solves t * t + 2 * b * t + c = 0 for the distance, which holds only for a direction of length 1.
// From (0, 0, -5) along (0, 0, 1) with r = 1, c is 24, b is -5 and the discriminant 1, so t = 4.
std::optional<ShapeHit> SphereCollider::raycastLocal(Vector3 origin, Vector3 direction,
                                                     float maxDistance) const {
    const float r = scaledRadius();
    const float c = origin.dot(origin) - r * r;
    if (c < 0) {
        return std::nullopt;  // the ray starts inside
    }
    const float b = origin.dot(direction);
    const float discriminant = b * b - c;
    // From outside, a positive b means the ray leads away from the centre; a negative discriminant
    // means its line misses the ball.
    if (b > 0 || discriminant < 0) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{t, (origin + direction * t).normalized()};
}

bool SphereCollider::overlapsSphereLocal(Vector3 centre, float radius) const {
    const float reach = scaledRadius() + radius;
    // Comparing squares saves a root, and balls that just touch count as overlapping.
    return centre.dot(centre) <= reach * reach;
}

REGISTER_TYPE(SphereCollider) {
    type.property("isTrigger", &SphereCollider::isTrigger, &SphereCollider::setIsTrigger)
        .property("center", &SphereCollider::center, &SphereCollider::setCenter)
        .property("radius", &SphereCollider::radius, &SphereCollider::setRadius)
        .property("enabled", &SphereCollider::enabled, &SphereCollider::setEnabled);
}

}  // namespace platform
