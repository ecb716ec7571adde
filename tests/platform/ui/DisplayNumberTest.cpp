/*
 * Checks the text displayNumber gives for floats, doubles and integers. Whole values below 10^15
 * in size must be plain digits, other finite values the shortest form that reads back as the same
 * value, and integers plain digits over their full range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/ui/DisplayNumber.h"

namespace platform {
namespace {

TEST(DisplayNumberTest, WholeValuesArePlainDigitsAndOthersTheShortestFormThatReadsBack) {
    // Neighbouring floats are 8 apart near 123456792, so 123456790 would read back as the same
    // float; the whole value is expected in full all the same.
    const struct {
        float value;
        const char* shown;
    } cases[] = {
        {100000, "100000"},  // the shortest form would be 1e+05
        {200000, "200000"},
        {2500, "2500"},
        {0, "0"},
        {-0.0f, "0"},
        {-300000, "-300000"},
        {123456792, "123456792"},  // the float's own digits, not a rounded-off 123456790
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {99999.5f, "99999.5"},
        {0.00001f, "0.00001"},  // small values get no exponent either
        {2e15f, "2e+15"},       // from 10^15 on, the exponent keeps the label short
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayNumber(c.value), c.shown) << c.shown;
    }
    EXPECT_EQ(displayNumber(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(DisplayNumberTest, DoublesReadTheSameWayUpToTheLimit) {
    EXPECT_EQ(displayNumber(0.1), "0.1");
    EXPECT_EQ(displayNumber(999999999999999.0), "999999999999999");
    EXPECT_EQ(displayNumber(1e15), "1e+15");
    EXPECT_EQ(displayNumber(-2.25), "-2.25");
    // The smallest double is about 4.9e-324, in shortest form 5e-324; without an exponent that is
    // a long run of zeros ending in 5.
    const std::string tiny = displayNumber(std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(tiny.starts_with("0.000") && tiny.ends_with("5")) << tiny;
}

TEST(DisplayNumberTest, CountsArePlainDigitsOverTheWholeIntRange) {
    EXPECT_EQ(displayNumber(100000), "100000");
    // This minimum has no positive counterpart in int, so negating it to get the digits would
    // overflow.
    EXPECT_EQ(displayNumber(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(displayNumber(std::numeric_limits<long long>::max()), "9223372036854775807");
}

}  // namespace
}  // namespace platform
