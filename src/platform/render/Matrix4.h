#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

// A 4×4 matrix in column-major order, as GL takes it. The world is left-handed (+z forward); the view
// matrix turns it into GL's right-handed eye space (−z forward).
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] float at(int row, int column) const {
        return m[static_cast<std::size_t>(column * 4 + row)];
    }
    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 product;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += at(row, k) * o.at(k, column);
                }
                product.at(row, column) = sum;
            }
        }
        return product;
    }

    // The point after the projective divide (normalised device coordinates for a view-projection).
    [[nodiscard]] Vector3 projectPoint(Vector3 p) const {
        const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        return Vector3{x, y, z} / w;
    }
    // The clip-space w of a point: positive in front of the eye.
    [[nodiscard]] float clipW(Vector3 p) const {
        return at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    }

    // Vertical field of view in degrees.
    static Matrix4 perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // From world space to the eye space of a viewer standing at eye, turned by rotation.
    static Matrix4 view(Vector3 eye, Quaternion rotation);
};

}  // namespace platform
