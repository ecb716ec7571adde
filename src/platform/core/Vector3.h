/*
 * Does arithmetic on three floats by value, with length, normalized and distance all built on dot,
 * so squaring large components can overflow to an infinite length.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    [[nodiscard]] constexpr float dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Order matters, since swapping the operands flips the sign: right().cross(up()) is {0, 0, 1},
    // which is forward().
    [[nodiscard]] constexpr Vector3 cross(Vector3 o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Component-wise product, as scales combine.
    [[nodiscard]] constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    [[nodiscard]] float length() const { return std::sqrt(dot(*this)); }
    // Lengths of 1e-6 or less give zero() instead of a division by almost nothing, and so does a
    // NaN length, because the comparison fails. {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}.
    [[nodiscard]] Vector3 normalized() const {
        const float l = length();
        return l > 1e-6f ? *this / l : zero();
    }
    [[nodiscard]] bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

inline float distance(Vector3 a, Vector3 b) {
    return (a - b).length();
}

}  // namespace platform
