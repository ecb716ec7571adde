/*
 * Gives the physics world a box as a Bullet shape, as triangles, and as ray and sphere tests. A
 * new size is checked, stored and then passed on through shapeChanged(), so that the world
 * rebuilds the shape. The tests and the triangles do not read the Bullet shape: they work from
 * halfExtents(), the size times the scale last built for, in a frame where the box is unrotated
 * and centred on the origin.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {

bool BoxCollider::setSize(Vector3 size) {
    if (!size.isFinite() || size.x <= 0 || size.y <= 0 || size.z <= 0) {
        Log::error(
            "box collider on \"{}\": size ({}, {}, {}) refused: every side must be positive and finite",
            gameObject().id(), size.x, size.y, size.z);
        return false;
    }
    size_ = size;
    shapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vector3 scale) const {
    // Bullet's box takes half sides: size (2, 1, 0.1) at scale 1 gives (1, 0.5, 0.05), and the
    // margin below becomes min(0.04, 0.025) = 0.025.
    const Vector3 half = size_.scaled(scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

void BoxCollider::appendBox(Vector3 half, Vector3 centre, std::vector<Vector3>& vertices,
                            std::vector<int>& indices) {
    // The lists may already hold other shapes, so the new indices start after their vertices.
    const int first = static_cast<int>(vertices.size());
    // The bits of the corner number pick the signs of x, y and z: corner 5 is (+x, -y, +z). kFaces
    // relies on this numbering.
    for (int corner = 0; corner < 8; ++corner) {
        vertices.push_back(centre + Vector3{(corner & 1) != 0 ? half.x : -half.x,
                                            (corner & 2) != 0 ? half.y : -half.y,
                                            (corner & 4) != 0 ? half.z : -half.z});
    }
    // Two triangles per face, each wound so that (b - a) x (c - a) points out of the box.
    static constexpr std::array<int, 36> kFaces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                                   2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    for (const int index : kFaces) {
        indices.push_back(first + index);
    }
}

void BoxCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    appendBox(halfExtents(), Vector3::zero(), vertices, indices);
}

std::optional<ShapeHit> BoxCollider::raycastLocal(Vector3 origin, Vector3 direction,
                                                  float maxDistance) const {
    const Vector3 half = halfExtents();
    const std::array<float, 3> o{origin.x, origin.y, origin.z};
    const std::array<float, 3> d{direction.x, direction.y, direction.z};
    const std::array<float, 3> h{half.x, half.y, half.z};
    // The ray is inside the box where it is between both planes of each axis at once. With half 1,
    // origin x -3 and direction +x, it enters at 2 and leaves at 4.
    float enter = 0;
    float leave = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these planes never crosses them, and dividing by d would blow up; it
        // only has to lie between them.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < -h[axis] || o[axis] > h[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-h[axis] - o[axis]) / d[axis];
        float far = (h[axis] - o[axis]) / d[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        // Also drops a box behind the ray, whose leave is negative while enter stays at least 0.
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0) {
        return std::nullopt;  // the ray starts inside
    }
    std::array<float, 3> normal{0, 0, 0};
    // The face that was entered last is the one hit, and its normal points against the ray.
    normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return ShapeHit{enter, {normal[0], normal[1], normal[2]}};
}

bool BoxCollider::overlapsSphereLocal(Vector3 centre, float radius) const {
    const Vector3 half = halfExtents();
    const Vector3 closest{std::clamp(centre.x, -half.x, half.x), std::clamp(centre.y, -half.y, half.y),
                          std::clamp(centre.z, -half.z, half.z)};
    return (centre - closest).dot(centre - closest) <= radius * radius;
}

REGISTER_TYPE(BoxCollider) {
    type.property("isTrigger", &BoxCollider::isTrigger, &BoxCollider::setIsTrigger)
        .property("center", &BoxCollider::center, &BoxCollider::setCenter)
        .property("size", &BoxCollider::size, &BoxCollider::setSize)
        .property("enabled", &BoxCollider::enabled, &BoxCollider::setEnabled);
}

}  // namespace platform
