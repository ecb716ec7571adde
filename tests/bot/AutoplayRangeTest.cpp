/*
 * Checks how level range texts are parsed: a table of good texts is compared by first level, last
 * level and count, and a list of bad ones must be refused with a reason.
 */
#include "bot/AutoplayRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RangeCase {
    const char* text;
    BotLevel first;
    BotLevel last;
    std::size_t count;
};

class AutoplayRangeParsing : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AutoplayRangeParsing, NamesItsLevelsInPlayingOrder) {
    const RangeCase& wanted = GetParam();
    std::string why;
    const auto range = AutoplayRange::parse(wanted.text, why);
    ASSERT_TRUE(range.has_value()) << wanted.text << ": " << why;
    // The size is asserted before front() and back(), which must not be called on an empty list.
    ASSERT_EQ(range->levels().size(), wanted.count) << wanted.text;
    EXPECT_EQ(range->levels().front(), wanted.first) << wanted.text;
    EXPECT_EQ(range->levels().back(), wanted.last) << wanted.text;
}

// Bare numbers mean the easy band. "hard:4-10" gives 10 - 4 + 1 = 7 levels, and "all" gives three
// bands of ten.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AutoplayRangeParsing,
    ::testing::Values(RangeCase{"1-3", {0, 1}, {0, 3}, 3}, RangeCase{"7", {0, 7}, {0, 7}, 1},
                      RangeCase{"easy", {0, 1}, {0, 10}, 10}, RangeCase{"medium", {1, 1}, {1, 10}, 10},
                      RangeCase{"hard:4-10", {2, 4}, {2, 10}, 7}, RangeCase{"all", {0, 1}, {2, 10}, 30}));

TEST(AutoplayRange, WhatIsNoRangeIsRefusedWithWhy) {
    for (const char* bad : {"", "0", "11", "3-1", "1-", "-2", "x", "easy:", "nightmare:1", "1-3x", "all:1"}) {
        std::string why;
        EXPECT_FALSE(AutoplayRange::parse(bad, why).has_value()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
