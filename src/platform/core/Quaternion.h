#pragma once

#include "platform/core/Vector3.h"

namespace platform {

// A unit rotation. Euler angles are in degrees and compose as the editor shows them: about z, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    static Quaternion euler(Vector3 degrees);
    // Looks along forward with up as near to up as it can be; identity for a zero forward.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

    [[nodiscard]] Vector3 eulerAngles() const;  // each in [0, 360)
    [[nodiscard]] Quaternion inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion normalized() const;
    [[nodiscard]] float dot(Quaternion o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

// Angle in degrees between two rotations.
float angleBetween(Quaternion a, Quaternion b);

}  // namespace platform
