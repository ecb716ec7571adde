/*
 * Four float channels, each 1 by default, compared exactly.
 */
#pragma once

namespace platform {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace platform
