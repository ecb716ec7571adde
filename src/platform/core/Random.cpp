/*
 * Expands one seed into four state words and draws numbers from them. The integer and float draws
 * go through next(), so each of them moves the shared state on. The same seed and the same calls
 * in the same order therefore repeat the same values.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

// k must be from 1 to 63: at 0 the right shift would be by 64 bits, which is undefined.
std::uint64_t rotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    // The four words all differ, so they cannot all be zero, a state that next() would never
    // leave.
    for (std::uint64_t& word : state_) {
        word = splitMix(seed);
    }
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

// bound must not be zero. For 10 the remainder is 5, so the top 6 draws are rejected.
std::uint64_t Random::below(std::uint64_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw = next();
    while (draw >= limit) {
        draw = next();
    }
    return draw % bound;
}

int Random::range(int minimum, int maximum) {
    if (maximum <= minimum) {
        return minimum;
    }
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, too much for an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximum) - minimum);
    return static_cast<int>(minimum + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so that both ends can come up.
    constexpr std::uint64_t kSteps = (1ULL << 24) - 1;
    return static_cast<float>(static_cast<double>(next() >> 40) / static_cast<double>(kSteps));
}

float Random::range(float minimum, float maximum) {
    if (maximum <= minimum) {
        return minimum;
    }
    // lerp is exact at both ends, where minimum + (maximum - minimum) * 1 can round to just below maximum.
    return std::clamp(std::lerp(minimum, maximum, value()), minimum, maximum);
}

Random& Random::current() {
    return Runtime::random();
}

}  // namespace platform
