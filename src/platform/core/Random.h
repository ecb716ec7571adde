#pragma once

#include <cstdint>

namespace platform {

// The one seeded generator of the game (xoshiro256**). Integer ranges exclude their maximum; float ranges
// include it.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // In [minimum, maximum); minimum when the range is empty.
    int range(int minimum, int maximum);
    // In [minimum, maximum].
    float range(float minimum, float maximum);
    // In [0, 1].
    float value();

    [[nodiscard]] static Random& current();

  private:
    std::uint64_t next();
    std::uint64_t below(std::uint64_t bound);

    std::uint64_t state_[4] = {};
};

}  // namespace platform
