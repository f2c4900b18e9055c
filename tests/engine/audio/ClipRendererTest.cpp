/*
 * Runs RenderClip over four-sample ramps and checks what it adds to an interleaved stereo buffer,
 * where it leaves the cursor and what it returns. The cursor belongs to the caller and counts clip
 * frames, moving by the given step for each output frame. The result is false once a clip that
 * does not loop has run out.
 */
#include "engine/audio/ClipRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

std::shared_ptr<AudioClip> Ramp(int channels) {
    // Mono: 0, 0.1, 0.2, 0.3. Stereo: left as mono, right negated.
    std::vector<float> samples;
    for (int i = 0; i < 4; ++i) {
        samples.push_back(0.1f * i);
        if (channels == 2) samples.push_back(-0.1f * i);
    }
    return AudioClip::FromFloat("ramp", samples, channels, 48000);
}

TEST(ClipRendererTest, MonoFeedsBothChannelsAndStereoKeepsItsOwn) {
    std::vector<float> mono(8, 0.0f), stereo(8, 0.0f);
    double cursor = 0.0;
    EXPECT_TRUE(RenderClip(*Ramp(1), cursor, 1.0, true, 1.0f, mono.data(), 4));
    cursor = 0.0;
    EXPECT_TRUE(RenderClip(*Ramp(2), cursor, 1.0, true, 1.0f, stereo.data(), 4));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mono[2 * i], 0.1f * i);
        EXPECT_FLOAT_EQ(mono[2 * i + 1], 0.1f * i);
        EXPECT_FLOAT_EQ(stereo[2 * i], 0.1f * i);
        EXPECT_FLOAT_EQ(stereo[2 * i + 1], -0.1f * i);
    }
}

TEST(ClipRendererTest, RenderingAddsToTheBufferScaledByTheGain) {
    std::vector<float> out(8, 1.0f);
    double cursor = 0.0;
    RenderClip(*Ramp(1), cursor, 1.0, true, 0.5f, out.data(), 4);
    // Index 6 is the left sample of frame 3: 0.3 * 0.5 on top of the 1 already there.
    EXPECT_FLOAT_EQ(out[6], 1.0f + 0.15f);
}

TEST(ClipRendererTest, HalfStepsInterpolateBetweenSamplesAndLoopingWrapsToTheStart) {
    std::vector<float> out(16, 0.0f);
    double cursor = 2.0;
    EXPECT_TRUE(RenderClip(*Ramp(1), cursor, 0.5, true, 1.0f, out.data(), 8));
    const float expected[] = {0.2f, 0.25f, 0.3f, 0.15f, 0.0f, 0.05f, 0.1f, 0.15f};  // 0.3 -> 0 across the wrap
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << i;
    // Eight half steps are 4 frames, one whole clip, so the cursor is back where it began.
    EXPECT_DOUBLE_EQ(cursor, 2.0);
}

TEST(ClipRendererTest, ANonLoopingClipStopsAtItsEndAndLeavesTheRestUntouched) {
    std::vector<float> out(12, 0.0f);
    double cursor = 0.0;
    // Step 2 reads frames 0 and 2, then reaches the end at 4, so only two of the six output frames
    // are written.
    EXPECT_FALSE(RenderClip(*Ramp(1), cursor, 2.0, false, 1.0f, out.data(), 6));
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    for (int i = 4; i < 12; ++i) EXPECT_EQ(out[i], 0.0f) << i;
    EXPECT_DOUBLE_EQ(cursor, 4.0);
}

TEST(ClipRendererTest, ZeroGainMovesTheCursorWithoutWriting) {
    std::vector<float> out(8, 0.0f);
    double cursor = 1.0;
    EXPECT_TRUE(RenderClip(*Ramp(1), cursor, 1.5, true, 0.0f, out.data(), 4));
    EXPECT_DOUBLE_EQ(cursor, 3.0);  // 1 + 6 = 7, wrapped at 4
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    // From 3 the first step goes to 4.5, past the end, so a silent clip still finishes.
    EXPECT_FALSE(RenderClip(*Ramp(1), cursor, 1.5, false, 0.0f, out.data(), 4));
}

}  // namespace
}  // namespace Engine
