#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // A negative zero would print as "-0".
    return wrapped >= 360.0f || wrapped == 0 ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    const float half = degrees * kRadians * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

namespace {

// A turn about one of the unit axes: the same numbers angleAxis gives, without normalising an axis that
// is already unit length, and without sine and cosine for the positive zero most angles are (a negative
// zero still goes through them, for its sign).
Quaternion aboutUnitAxis(float degrees, Vector3 axis) {
    if (degrees == 0 && !std::signbit(degrees)) {
        return {axis.x * 0.0f, axis.y * 0.0f, axis.z * 0.0f, 1.0f};
    }
    const float half = degrees * kRadians * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::euler(Vector3 degrees) {
    return aboutUnitAxis(degrees.y, Vector3::up()) * aboutUnitAxis(degrees.x, Vector3::right()) *
           aboutUnitAxis(degrees.z, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    const float l = std::sqrt(dot(*this));
    return l > 1e-6f ? Quaternion{x / l, y / l, z / l, w / l} : identity();
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Vector3 Quaternion::eulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m02 = 2 * (x * z + w * y);
    const float m12 = 2 * (y * z - w * x);
    const float m22 = 1 - 2 * (x * x + y * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float pitch = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float yaw = 0;
    float roll = 0;
    if (std::abs(m12) < 0.9999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        const float m00 = 1 - 2 * (y * y + z * z);
        const float m20 = 2 * (x * z - w * y);
        yaw = std::atan2(-m20, m00);
    }
    return {wrapDegrees(pitch * kDegrees), wrapDegrees(yaw * kDegrees), wrapDegrees(roll * kDegrees)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    Vector3 r = up.cross(f).normalized();
    if (r == Vector3::zero()) {
        // Looking straight along up: any right angle to forward will do.
        const Vector3 candidate = std::abs(f.x) < 0.9f ? Vector3::right() : Vector3::forward();
        r = (candidate - f * candidate.dot(f)).normalized();
    }
    const Vector3 u = f.cross(r);
    // Columns r, u, f form the rotation matrix.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

float angleBetween(Quaternion a, Quaternion b) {
    const float d = std::min(std::abs(a.dot(b)), 1.0f);
    return 2.0f * std::acos(d) * kDegrees;
}

}  // namespace platform
