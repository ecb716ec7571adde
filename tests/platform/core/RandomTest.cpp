/*
 * Checks the two kinds of draw that Random gives: integer ranges leave out their maximum, while
 * value() and float ranges can return both ends. The generators are built from fixed seeds, so a
 * run repeats exactly and a failure is not down to chance. Each Random keeps its own place in its
 * sequence, which the last test uses by running several side by side.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "platform/core/Random.h"

namespace platform {
namespace {

// Seeds whose first draw of value() is exactly 0 and exactly 1, found by a search over seeds; they pin that
// both ends of the float ranges can come up.
constexpr std::uint64_t kSeedDrawingZero = 15115159;
constexpr std::uint64_t kSeedDrawingOne = 8280086;

TEST(Random, IntegerRangesReachTheMinimumAndExcludeTheMaximum) {
    Random random(7);
    const std::pair<int, int> ranges[] = {{0, 2}, {-3, 3}, {5, 6}, {10, 20}};
    for (const auto& [minimum, maximum] : ranges) {
        std::set<int> seen;
        // The widest range has 10 values; the chance that 2000 even draws miss a given one is 0.9
        // to the power 2000, practically nothing.
        for (int i = 0; i < 2000; ++i) {
            const int drawn = random.range(minimum, maximum);
            ASSERT_GE(drawn, minimum);
            ASSERT_LT(drawn, maximum);
            seen.insert(drawn);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(maximum - minimum))
            << "every value of [" << minimum << ", " << maximum << ") comes up";
    }
}

TEST(Random, IntegerRangesAtTheLimits) {
    Random random(3);
    EXPECT_EQ(random.range(4, 4), 4) << "an empty range gives its minimum";
    // A reversed range counts as empty too and gives its first argument.
    EXPECT_EQ(random.range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, more than an int holds, so the width of this range has to
        // be computed in a wider or unsigned type.
        const int drawn = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(drawn, INT_MAX);
    }
}

TEST(Random, FloatDrawsStayWithinBothEnds) {
    Random random(11);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float drawn = random.value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
        const float ranged = random.range(-2.5f, 7.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 7.0f);
    }
    EXPECT_LT(lowest, 0.001f) << "draws spread over the whole range";
    EXPECT_GT(highest, 0.999f);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    EXPECT_EQ(Random(kSeedDrawingZero).value(), 0.0f);
    EXPECT_EQ(Random(kSeedDrawingOne).value(), 1.0f);
    const std::pair<float, float> ranges[] = {{0, 1},
                                              {0.1f, 0.3f},
                                              {-5, 5},
                                              {0.001f, 1e6f},
                                              {-1e6f, -0.001f},
                                              {1.1f, 1.7f},
                                              {-39.5334854f, 99.8081055f}};
    // In float arithmetic minimum + (maximum - minimum) may round to a neighbour of maximum, so a
    // draw of 1 is checked to give maximum itself.
    for (const auto& [minimum, maximum] : ranges) {
        EXPECT_EQ(Random(kSeedDrawingZero).range(minimum, maximum), minimum) << minimum << " to " << maximum;
        EXPECT_EQ(Random(kSeedDrawingOne).range(minimum, maximum), maximum) << minimum << " to " << maximum;
    }
    EXPECT_EQ(Random(1).range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random first(42);
    Random second(42);
    Random other(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int drawn = first.range(0, 1000000);
        ASSERT_EQ(drawn, second.range(0, 1000000)) << "draw " << i;
        ASSERT_EQ(first.value(), second.value()) << "draw " << i;
        differs = differs || drawn != other.range(0, 1000000);
        // Thrown away: it keeps this generator in step with the other two, which draw a float
        // after each integer.
        other.value();
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";

    // It has made 200 draws by now, so only a full restart brings it level with a fresh generator.
    first.reseed(42);
    Random fresh(42);
    EXPECT_EQ(first.range(0, 1000000), fresh.range(0, 1000000)) << "reseeding starts the sequence again";
}

}  // namespace
}  // namespace platform
