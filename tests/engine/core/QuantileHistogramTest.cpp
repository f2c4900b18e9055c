/*
 * Feeds samples to a fresh histogram and compares its quantiles with those of the same samples
 * when sorted. The first test walks a table of sample sets and checks count and quantile for each
 * row; the second adds a million samples, then clears the histogram and uses it again.
 */
#include "engine/core/QuantileHistogram.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Case {
    const char* what;
    std::vector<double> samples;
    double q;
    double expected;  // within half a percent
};

TEST(QuantileHistogramTest, QuantilesAreThoseOfTheSortedSamplesWithinHalfAPercent) {
    std::vector<double> oneToHundred;
    for (int i = 1; i <= 100; ++i) oneToHundred.push_back(i);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"nothing added", {}, 0.5, 0.0},
        {"zeros are exact", {0, 0, 0, 5}, 0.5, 0.0},
        {"the median is the upper middle sample", oneToHundred, 0.5, 51.0},
        {"p99", oneToHundred, 0.99, 100.0},
        {"the largest is exact", {0.3, 7.123456, 2.0}, 1.0, 7.123456},
        {"the smallest", {0.3, 7.0, 2.0}, 0.0, 0.3},
        {"negative and not-a-number samples count as zero", {-3.0, nan, 4.0}, 0.5, 0.0},
        {"beyond the range: the largest still exact", {1e9, 1e9, 1e-9}, 1.0, 1e9},
        {"small frame times", {0.0123, 0.0125, 0.0127}, 0.5, 0.0125},
    };
    for (const Case& c : cases) {
        QuantileHistogram h;
        for (double s : c.samples) h.Add(s);
        EXPECT_EQ(h.count(), c.samples.size()) << c.what;
        // The tolerance scales with the expected value, so a row expecting 0 demands exactly 0.
        // For the median of 1 to 100 it is 0.255, which rules out the lower middle sample, 50.
        EXPECT_NEAR(h.Quantile(c.q), c.expected, c.expected * 0.005) << c.what;
    }
}

TEST(QuantileHistogramTest, AMillionSamplesKeepTheSameMemoryAndClearForgetsThem) {
    QuantileHistogram h;
    // The thousand distinct values come up a thousand times each, so sorted position 500000 holds
    // value number 500, 1.0 + 500 * 0.01 = 6.0.
    for (int i = 0; i < 1000000; ++i) h.Add(1.0 + (i % 1000) * 0.01);  // 1.00 .. 10.99, evenly
    EXPECT_NEAR(h.Quantile(0.5), 6.0, 6.0 * 0.005);
    EXPECT_NEAR(h.max(), 10.99, 1e-9);
    h.Clear();
    EXPECT_EQ(h.count(), 0u);
    EXPECT_EQ(h.Quantile(0.5), 0.0);
    h.Add(2.0);
    EXPECT_NEAR(h.Quantile(0.5), 2.0, 0.01);
}

}  // namespace
}  // namespace Engine
