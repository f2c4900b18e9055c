/*
 * Covers the system that sums playing sources into one stereo mix and the ways that mix gets
 * consumed. Some tests pull frames directly with MixFrames; others run engine frames with Frames
 * and let an output do the pulling. With no output, engine frames leave sources still; the null
 * output consumes audio in step with frame time, and a device makes the end of a frame mix ahead.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::ConstantClip;
using Testing::MixFrames;

class AudioSystemTest : public Testing::EngineTest {
protected:
    AudioSystem& audio() { return runtime->Service<AudioSystem>(); }

    // Looping keeps the source sounding for however many frames a test mixes. No mixer group is
    // set, so the level depends on clip and source alone.
    AudioSource* Playing(std::shared_ptr<AudioClip> clip) {
        AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(true);
        source->Play();
        return source;
    }
};

TEST_F(AudioSystemTest, TwoSourcesSum) {
    Playing(ConstantClip(0.25f, 1000));
    // Two samples in two channels make a single frame, which loops. The left side sums to 0.25 +
    // 0.125 = 0.375, the right to 0.25 - 0.5 = -0.25.
    Playing(AudioClip::FromFloat("stereo", {0.125f, -0.5f}, 2, AudioSystem::kSampleRate));
    const std::vector<float> out = MixFrames(audio(), 4);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FLOAT_EQ(out[2 * frame], 0.375f);
        EXPECT_FLOAT_EQ(out[2 * frame + 1], -0.25f);
    }
    EXPECT_EQ(audio().playingCount(), 2u);
}

TEST_F(AudioSystemTest, TheMixIsClampedToFullScale) {
    Playing(ConstantClip(0.75f, 1000));
    Playing(ConstantClip(0.75f, 1000));
    Playing(ConstantClip(-1.0f, 1000))->SetMute(true);
    // The two audible sources sum to 1.5, clamped to 1. If the muted one leaked in, the sum would
    // be 0.5, so this also checks that mute removes a source from the mix.
    EXPECT_EQ(Testing::Peak(MixFrames(audio(), 16)), 1.0f);
}

TEST_F(AudioSystemTest, WithoutADeviceTheFrameLoopLeavesSourcesWhereTheyAre) {
    AudioSource* source = Playing(ConstantClip(0.25f, 1000));
    Frames(8);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_FALSE(audio().device());
}

TEST_F(AudioSystemTest, OnTheNullOutputAShortClipFinishesByTheFramesRealTime) {
    audio().OpenNullOutput();
    AudioSource* source = Playing(ConstantClip(0.25f, AudioSystem::kSampleRate / 10));  // 0.1 s
    source->SetLoop(false);
    // Plays from the start again, now without looping, so the clip's 4800 frames can run out. Each
    // engine frame is 1/64 s, or 750 samples: six give 4500, seven give 5250.
    source->Play();
    Frames(6);  // 0.09375 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.09f);
    Frames(1);  // 0.109375 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().playingCount(), 0u);
}

TEST_F(AudioSystemTest, TheNullOutputCarriesFractionsOfASampleFromFrameToFrame) {
    audio().OpenNullOutput();
    Frames(60, 1.0 / 60.0);  // 800 frames of 48 kHz each, summed from inexact steps
    ASSERT_TRUE(audio().nullOutput());
    EXPECT_NEAR(static_cast<double>(audio().nullOutput()->framesConsumed()), AudioSystem::kSampleRate, 1.0);
}

TEST_F(AudioSystemTest, MixingIsTheSameEveryTime) {
    auto run = [this] {
        std::vector<float> ramp(997);
        for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 61) / 61.0f - 0.5f;
        AudioSource* a = Playing(AudioClip::FromFloat("ramp", ramp, 1, 44100));
        AudioSource* b = Playing(AudioClip::FromFloat("ramp", ramp, 1, 48000));
        // The pitches and the 44100 Hz clip produce fractional steps, so interpolation and
        // rounding are part of what gets hashed.
        a->SetPitch(1.37f);
        b->SetPitch(0.81f);
        const std::uint64_t hash = Testing::HashSamples(MixFrames(audio(), 5000));
        // Both sources are removed so that the second run does not mix the first run's sources as
        // well.
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        return hash;
    };
    EXPECT_EQ(run(), run());
}

// SDL_AUDIODRIVER=dummy is set for the tests: the device path runs without a sound card.
TEST_F(AudioSystemTest, WithADeviceTheEndOfEachFrameMixesAhead) {
    ASSERT_TRUE(audio().OpenDevice());
    ASSERT_TRUE(audio().device());
    EXPECT_EQ(audio().device()->driver(), "dummy");
    AudioSource* source = Playing(ConstantClip(0.25f, AudioSystem::kSampleRate));
    Frames(1);
    EXPECT_GT(source->time(), 0.0f);
    audio().CloseDevice();
    EXPECT_FALSE(audio().device());
}

}  // namespace
}  // namespace Engine
