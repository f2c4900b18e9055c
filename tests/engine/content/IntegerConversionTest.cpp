// Numbers from content turned into integers: exact when they must be whole, saturating otherwise,
// never undefined (the sanitizer build would stop on an out-of-range cast).

#include "engine/content/IntegerConversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

namespace Engine {
namespace {

// NaN compares false with every bound, so a plain range check written as two rejections would let
// it through.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IntegerConversion, ExactIntegersAreWholeNumbersWithinTheRange) {
    struct Case {
        double value;
        std::optional<int> expected;
    };
    // Both int limits are exact in a double, so the cases sit on each limit and one step beyond
    // it: 2147483647 passes and 2147483648 does not.
    const Case cases[] = {
        {0.0, 0},
        {-7.0, -7},
        {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {2147483648.0, std::nullopt},
        {-2147483649.0, std::nullopt},
        {2.5, std::nullopt},
        {3e38, std::nullopt},
        {kInf, std::nullopt},
        {-kInf, std::nullopt},
        {kNan, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ExactInteger<int>(c.value), c.expected) << c.value;
    EXPECT_EQ(ExactInteger<std::uint8_t>(255.0), std::uint8_t{255});
    EXPECT_EQ(ExactInteger<std::uint8_t>(-1.0), std::nullopt);
    // 2^63 is about 9.22e18, so 9.3e18 is whole but too large.
    EXPECT_EQ(ExactInteger<std::int64_t>(9.3e18), std::nullopt) << "beyond 2^63";
}

TEST(IntegerConversion, SaturatingIntegersTruncateTowardZeroAndClampIntoTheRange) {
    struct Case {
        double value;
        int expected;
    };
    // 2147483647.5 lies above INT_MAX, yet it truncates to it. NaN has no nearest bound and gives
    // 0.
    const Case cases[] = {
        {2.9, 2},         {-2.9, -2},      {2147483647.5, INT_MAX}, {3e38, INT_MAX},
        {-3e38, INT_MIN}, {kInf, INT_MAX}, {-kInf, INT_MIN},        {kNan, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingInteger<int>(c.value), c.expected) << c.value;
    EXPECT_EQ(SaturatingInteger<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
    // Clamped to the lower bound, not wrapped round to a huge unsigned value.
    EXPECT_EQ(SaturatingInteger<unsigned>(-5.0), 0u);
}

TEST(IntegerConversion, AWiderIntegerNarrowsToTheNearestBound) {
    // The sum is made in 64 bits, where it is 4294967294; keeping just the low 32 bits would give
    // -2.
    EXPECT_EQ(SaturatingNarrow<int>(std::int64_t{INT_MAX} + INT_MAX), INT_MAX);
    // This is -4294967296, whose low 32 bits are all zero, so a plain cast would give 0.
    EXPECT_EQ(SaturatingNarrow<int>(std::int64_t{INT_MIN} * 2), INT_MIN);
    EXPECT_EQ(SaturatingNarrow<int>(-12), -12);
}

}  // namespace
}  // namespace Engine
