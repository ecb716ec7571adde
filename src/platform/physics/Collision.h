#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// A solid contact as one side sees it: the other side's collider, object and body, where they touched, and
// the contact normal pointing from the other side towards this one.
struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;
    Vector3 point;
    Vector3 normal;
};

}  // namespace platform
