/*
 * Tests the pieces a sound is built from, one at a time and without recipes or clips: noise
 * sources, wave shapes, envelopes and the low-pass filter. Waves and envelopes have exact formulas
 * and are compared with worked values. Noise is judged by repeatability, range and how rough one
 * colour is against another.
 */
#include "engine/audio/SynthSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Builds a new source on each call, so the sequence starts from the seed every time and two calls
// can be compared sample by sample.
std::vector<float> Noise(NoiseColor color, std::uint32_t seed, int count) {
    NoiseSource source(color, seed);
    std::vector<float> samples(count);
    for (float& x : samples) x = source.Next();
    return samples;
}

// Mean square of the differences between neighbours: high for bright noise, low for dark.
double Roughness(const std::vector<float>& samples) {
    // Dividing by the energy takes loudness out of the result, so colours of different level
    // compare fairly. Samples 1, -1, 1 give 8 / 2 = 4. Silence would divide zero by zero.
    double sum = 0.0, energy = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        sum += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
        energy += samples[i] * samples[i];
    }
    return sum / energy;
}

TEST(SynthSignalsTest, NoiseRepeatsForItsSeedAndDiffersForAnother) {
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        EXPECT_EQ(Noise(color, 7, 1000), Noise(color, 7, 1000));
        EXPECT_NE(Noise(color, 7, 1000), Noise(color, 8, 1000));
    }
    EXPECT_EQ(Noise(NoiseColor::White, 0, 10).size(), 10u);  // a zero seed still makes noise
    EXPECT_NE(Noise(NoiseColor::White, 0, 10), std::vector<float>(10, 0.0f));
}

TEST(SynthSignalsTest, NoiseStaysInRangeAndDarkensFromWhiteToPinkToBrown) {
    const auto white = Noise(NoiseColor::White, 3, 48000);
    const auto pink = Noise(NoiseColor::Pink, 3, 48000);
    const auto brown = Noise(NoiseColor::Brown, 3, 48000);
    for (const auto* samples : {&white, &pink, &brown}) {
        for (float x : *samples) ASSERT_LE(std::fabs(x), 1.5f);
    }
    EXPECT_GT(Roughness(white), Roughness(pink));
    EXPECT_GT(Roughness(pink), Roughness(brown));
}

TEST(SynthSignalsTest, WaveShapesAtQuarterCycles) {
    struct Case {
        SynthWave wave;
        float at[4];  // phase 0, 0.25, 0.5, 0.75
    };
    const Case cases[] = {
        {SynthWave::Sine, {0.0f, 1.0f, 0.0f, -1.0f}},
        {SynthWave::Square, {1.0f, 1.0f, -1.0f, -1.0f}},
        {SynthWave::Saw, {0.0f, 0.5f, -1.0f, -0.5f}},
        {SynthWave::Triangle, {0.0f, 1.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            // The phase starts at 3.0 rather than 0, so the whole cycles must drop out: 3.25 has
            // to read like 0.25.
            EXPECT_NEAR(WaveSample(c.wave, 3.0 + 0.25 * i), c.at[i], 1e-6f) << static_cast<int>(c.wave) << " " << i;
        }
    }
}

TEST(SynthSignalsTest, EnvelopesRiseDecayHoldAndRelease) {
    // In an event of 1 s the 0.2 s release starts at 0.8. Halfway through the decay, at 0.2, the
    // level is midway between 1 and the sustain of 0.5, hence 0.75; halfway through the release it
    // is 0.25.
    SynthEnvelope adsr{EnvelopeKind::Adsr, 0.1, 0.2, 0.5, 0.2};
    struct Case {
        double t;
        double level;
    };
    for (const Case c : {Case{0.0, 0.0}, Case{0.05, 0.5}, Case{0.1, 1.0}, Case{0.2, 0.75}, Case{0.3, 0.5},
                         Case{0.8, 0.5}, Case{0.9, 0.25}, Case{1.0, 0.0}}) {
        EXPECT_NEAR(EnvelopeLevel(adsr, c.t, 1.0), c.level, 1e-9) << "ADSR at " << c.t;
    }
    // Decay is a time constant, not a length: the level is exp(-t / decay), so 0.3 s at a decay of
    // 0.1 gives exp(-3).
    SynthEnvelope exponential{EnvelopeKind::Exponential, 0.0, 0.1, 1.0, 0.0};
    EXPECT_NEAR(EnvelopeLevel(exponential, 0.1, 1.0), std::exp(-1.0), 1e-9);
    EXPECT_NEAR(EnvelopeLevel(exponential, 0.3, 1.0), std::exp(-3.0), 1e-9);
    EXPECT_EQ(EnvelopeLevel(SynthEnvelope{}, 0.7, 1.0), 1.0);
}

TEST(SynthSignalsTest, TheLowPassKeepsSteadyLevelsAndCutsFastChanges) {
    OnePoleLowPass steady(100.0, 48000);
    float y = 0.0f;
    for (int i = 0; i < 48000; ++i) y = steady.Process(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    OnePoleLowPass fast(100.0, 48000);
    float peak = 0.0f;
    // Flipping the sign on each sample is a 24 kHz signal, the fastest this rate can carry and far
    // above the 100 Hz cutoff. The peak includes the filter's first samples.
    for (int i = 0; i < 48000; ++i) peak = std::max(peak, std::fabs(fast.Process(i % 2 ? 1.0f : -1.0f)));
    EXPECT_LT(peak, 0.02f);
}

}  // namespace
}  // namespace Engine
