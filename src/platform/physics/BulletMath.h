#pragma once

#include <LinearMath/btTransform.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

// Our vectors and rotations to Bullet's and back.
inline btVector3 toBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btTransform toBullet(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(position));
}

}  // namespace platform
