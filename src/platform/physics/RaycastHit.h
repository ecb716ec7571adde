#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// What a ray met first (or one of all it met): the collider and its object, the point on its surface, the
// surface's normal there and how far along the ray it lies.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;  // the body carrying the collider, if any
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

}  // namespace platform
