/*
 * Builds the two factors of a view-projection: view takes world points to eye space and
 * perspective takes those to clip space, so they multiply as perspective * view.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace platform {

Matrix4 Matrix4::perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    Matrix4 p;
    p.m.fill(0);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // Maps depth to -1..1. With near 1 and far 3 these are -2 and -3: eye z -1 gives -1/1, eye z
    // -3 gives 3/3.
    p.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    p.at(3, 2) = -1;
    return p;
}

Matrix4 Matrix4::view(Vector3 eye, Quaternion rotation) {
    // The eye's axes in the world; their transpose is the inverse rotation. Eye z is flipped for GL.
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    Matrix4 v;
    const Vector3 rows[3] = {right, up, -forward};
    for (int row = 0; row < 3; ++row) {
        const Vector3 axis = rows[row];
        v.at(row, 0) = axis.x;
        v.at(row, 1) = axis.y;
        v.at(row, 2) = axis.z;
        v.at(row, 3) = -axis.dot(eye);
    }
    return v;
}

}  // namespace platform
