/*
 * Checks how an AudioClip is made from raw samples: 16-bit input is scaled to floats, non-finite
 * values are silenced, and formats that cannot be played give a null clip and a logged problem.
 * Both factories take interleaved samples with a channel count and a rate in hertz.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

TEST(AudioClipTest, SixteenBitSamplesAreStoredAsFloatsWithTheirLength) {
    const std::vector<std::int16_t> pcm = {0, 16384, -32768, 32767, 8192, -8192};
    auto clip = AudioClip::FromPcm16("beep", pcm.data(), pcm.size(), 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Counted per channel: six values over two channels are three frames, and the length is those
    // frames divided by the rate.
    EXPECT_EQ(clip->samples(), 3u);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
    // The divisor is 32768, so the lowest value is exactly -1 and the highest stays just below 1.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f, 0.25f, -0.25f}));
}

TEST(AudioClipTest, NonFiniteSamplesBecomeSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bad values are replaced in place, so the clip keeps its length and the good samples stay
    // where they were.
    auto clip = AudioClip::FromFloat("odd", {0.5f, nan, -inf, 0.25f}, 1, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.25f}));
}

TEST(AudioClipTest, ImpossibleFormatsAreRefusedWithAnErrorNamingTheClip) {
    struct Case {
        std::vector<float> samples;
        int channels;
        int frequency;
        const char* problem;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 3, 48000, "channels is 3"},
        {{0.0f}, 0, 48000, "channels is 0"},
        {{0.0f}, 1, 0, "frequency is 0 Hz"},
        {{0.0f}, 1, -44100, "frequency is -44100 Hz"},
        {{}, 1, 48000, "no samples"},
        {{0.0f, 0.0f, 0.0f}, 2, 48000, "3 samples are not a whole number of 2-channel frames"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromFloat("bad", c.samples, c.channels, c.frequency)) << c.problem;
        EXPECT_TRUE(log.Contains("AudioClip 'bad'")) << c.problem;
        EXPECT_TRUE(log.Contains(c.problem)) << c.problem;
    }
    LogCapture log;
    // A null pointer counts as no samples even though the count says 4.
    EXPECT_FALSE(AudioClip::FromPcm16("none", nullptr, 4, 1, 48000));
    EXPECT_TRUE(log.Contains("no samples"));
}

}  // namespace
}  // namespace Engine
