/*
 * Gives the physics world a capsule, treated throughout as the points within a radius of a segment
 * through the origin. dimensions() turns radius, height and scale into that segment, and the
 * Bullet shape, the triangles and the ray and sphere tests all start from it. The setters refuse
 * bad values before storing them, then call shapeChanged() so that the world rebuilds the shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"

namespace platform {
namespace {

float component(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Where a ray (unit direction) first meets a ball around the centre, if it starts outside.
std::optional<float> rayBall(Vector3 origin, Vector3 direction, Vector3 centre, float radius) {
    // Solves |m + t * direction| = radius for t. The direction must have unit length, as the
    // quadratic's leading factor is taken to be 1.
    const Vector3 m = origin - centre;
    const float b = m.dot(direction);
    const float c = m.dot(m) - radius * radius;
    const float discriminant = b * b - c;
    // In turn: the origin is inside the ball, the ray heads away from its centre, the line misses
    // it.
    if (c < 0 || b > 0 || discriminant < 0) {
        return std::nullopt;
    }
    // The smaller root is the entry. From 5 away, aimed at the centre of a ball of radius 1: b =
    // -5, c = 24, the discriminant is 1 and t = 4.
    return -b - std::sqrt(discriminant);
}

Vector3 closestOnSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length2 = ab.dot(ab);
    // A segment of no length occurs when the capsule is just a ball; t = 0 then avoids dividing by
    // zero.
    const float t = length2 > 0 ? std::clamp((point - a).dot(ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

bool CapsuleCollider::setRadius(float radius) {
    if (!acceptLength("capsule", "radius", radius)) {
        return false;
    }
    radius_ = radius;
    shapeChanged();
    return true;
}

bool CapsuleCollider::setHeight(float height) {
    if (!acceptLength("capsule", "height", height)) {
        return false;
    }
    height_ = height;
    shapeChanged();
    return true;
}

bool CapsuleCollider::setDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::error("capsule collider on \"{}\": direction {} refused: 0 is x, 1 is y, 2 is z",
                   gameObject().id(), direction);
        return false;
    }
    direction_ = direction;
    shapeChanged();
    return true;
}

Vector3 CapsuleCollider::axis() const {
    return direction_ == 0 ? Vector3::right() : direction_ == 1 ? Vector3::up() : Vector3::forward();
}

CapsuleCollider::Dimensions CapsuleCollider::dimensions(Vector3 scale) const {
    const std::array<int, 2> across{direction_ == 0 ? 1 : 0, direction_ == 2 ? 1 : 2};
    // The section must stay round, so the larger of the two scales across the axis sets the
    // radius.
    const float radius = radius_ * std::max(component(scale, across[0]), component(scale, across[1]));
    // Keeps halfSegment from going negative. Radius 0.5 and height 2 along y at scale 1 give a
    // halfSegment of 0.5; at scale (3, 1, 1) the radius is 1.5, the length is raised from 2 to 3
    // and halfSegment is 0.
    const float length = std::max(height_ * component(scale, direction_), 2 * radius);
    return {radius, length / 2 - radius};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vector3 scale) const {
    const Dimensions size = dimensions(scale);
    // Bullet measures a capsule's height between the cap centres, without the caps, hence twice
    // halfSegment.
    if (direction_ == 0) {
        return std::make_unique<btCapsuleShapeX>(size.radius, 2 * size.halfSegment);
    }
    if (direction_ == 2) {
        return std::make_unique<btCapsuleShapeZ>(size.radius, 2 * size.halfSegment);
    }
    return std::make_unique<btCapsuleShape>(size.radius, 2 * size.halfSegment);
}

void CapsuleCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const Dimensions size = dimensions(builtScale());
    // The triangles are those of the box around the capsule, not of its round surface: radius 0.5
    // and halfSegment 0.5 along y give half sides (0.5, 1, 0.5).
    const Vector3 half = Vector3{size.radius, size.radius, size.radius} + axis() * size.halfSegment;
    BoxCollider::appendBox(half, Vector3::zero(), vertices, indices);
}

std::optional<ShapeHit> CapsuleCollider::raycastLocal(Vector3 origin, Vector3 direction,
                                                      float maxDistance) const {
    const Dimensions size = dimensions(builtScale());
    const Vector3 a = axis() * -size.halfSegment;
    const Vector3 b = axis() * size.halfSegment;
    const float r = size.radius;
    if ((origin - closestOnSegment(origin, a, b)).length() < r) {
        return std::nullopt;  // the ray starts inside
    }
    std::optional<float> best;
    auto consider = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) {
            best = t;
        }
    };
    // Whole balls will do for the caps: they lie within the capsule, so neither can be met before
    // its surface.
    consider(rayBall(origin, direction, a, r));
    consider(rayBall(origin, direction, b, r));
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    const Vector3 n = axis();
    const Vector3 m = origin - a;
    // Without the parts along the axis, the cylinder becomes a circle in a plane. What is left of
    // the direction is no longer of unit length, so qa stays in the quadratic.
    const Vector3 dPerp = direction - n * direction.dot(n);
    const Vector3 mPerp = m - n * m.dot(n);
    const float qa = dPerp.dot(dPerp);
    // A ray parallel to the axis can only enter through a cap.
    if (qa > 1e-12f) {
        const float qb = mPerp.dot(dPerp);
        const float qc = mPerp.dot(mPerp) - r * r;
        const float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float along = (m + direction * t).dot(n);
            if (t >= 0 && along >= 0 && along <= 2 * size.halfSegment) {
                consider(t);
            }
        }
    }
    if (!best || *best > maxDistance) {
        return std::nullopt;
    }
    const Vector3 point = origin + direction * *best;
    // The same formula serves caps and side, since the surface normal points away from the nearest
    // point of the segment.
    return ShapeHit{*best, (point - closestOnSegment(point, a, b)).normalized()};
}

bool CapsuleCollider::overlapsSphereLocal(Vector3 centre, float radius) const {
    const Dimensions size = dimensions(builtScale());
    const Vector3 closest = closestOnSegment(centre, axis() * -size.halfSegment, axis() * size.halfSegment);
    // Two round shapes touch when their centre lines are no further apart than the sum of the
    // radii.
    const float reach = size.radius + radius;
    return (centre - closest).dot(centre - closest) <= reach * reach;
}

REGISTER_TYPE(CapsuleCollider) {
    type.property("isTrigger", &CapsuleCollider::isTrigger, &CapsuleCollider::setIsTrigger)
        .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
        .property("enabled", &CapsuleCollider::enabled, &CapsuleCollider::setEnabled);
}

}  // namespace platform
