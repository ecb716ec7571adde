/*
 * Adds, subtracts, scales and exactly compares pairs of floats by value; a default-made pair is
 * zero, and operators leave their operands unchanged.
 */
#pragma once

namespace platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
};

}  // namespace platform
