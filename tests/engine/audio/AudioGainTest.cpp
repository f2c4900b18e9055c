/*
 * Checks the conversion between decibels and linear gain in both directions, with -80 dB and below
 * treated as full silence.
 */
#include "engine/audio/AudioGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

struct GainCase {
    float decibels;
    float gain;
};

TEST(AudioGainTest, DecibelsBecomeTenToTheTwentiethPowerAndMinusEightyIsSilence) {
    // For example, -6 dB is 10 to the power -6/20, or 0.501187. -79.9 still gives a small gain,
    // and NaN gives silence.
    const GainCase cases[] = {
        {0.0f, 1.0f},
        {-6.0f, 0.501187f},
        {-20.0f, 0.1f},
        {6.0f, 1.995262f},
        {-79.9f, 1.0116e-4f},
        {-80.0f, 0.0f},
        {-120.0f, 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const GainCase& c : cases) {
        // The tolerance is relative to the gain, so for silence it is zero and the result must be
        // exactly 0.
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.gain * 1e-4f) << c.decibels << " dB";
    }
}

TEST(AudioGainTest, GainsReadBackAsDecibelsWithSilenceAtMinusEighty) {
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_NEAR(GainToDecibels(DecibelsToGain(-37.5f)), -37.5f, 1e-3f);
    EXPECT_EQ(GainToDecibels(0.0f), kSilenceDecibels);
    // A negative gain or NaN has no usable logarithm, so it reads as the silence floor.
    EXPECT_EQ(GainToDecibels(-1.0f), kSilenceDecibels);
    EXPECT_EQ(GainToDecibels(std::numeric_limits<float>::quiet_NaN()), kSilenceDecibels);
}

}  // namespace
}  // namespace Engine
