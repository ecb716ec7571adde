#include "platform/ui/DisplayNumber.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Below this every whole double is exact in a long long, and plain digits are still readable.
constexpr double kPlainLimit = 1e15;

template <class T>
std::string display(T value) {
    const double wide = static_cast<double>(value);
    if (!(std::abs(wide) < kPlainLimit)) {
        // Too large for plain digits, or not a number at all: the shortest form, exponent and all.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    if (std::trunc(wide) == wide) {
        // Whole: its own digits, and a negative zero reads as 0.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(wide));
        return std::string(buffer, result.ptr);
    }
    // The smallest values take over three hundred places written out.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string displayNumber(float value) {
    return display(value);
}

std::string displayNumber(double value) {
    return display(value);
}

std::string displayNumber(int value) {
    return displayNumber(static_cast<long long>(value));
}

std::string displayNumber(long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace platform
