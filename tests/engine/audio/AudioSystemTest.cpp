/*
 * Plays clips with known samples through the AudioSystem and checks the mix, the voice counts and
 * how far each source has moved. Sound is drawn in two ways. MixFrames pulls the mix directly and
 * needs no output, while Frames steps the engine, which moves the sources only after a null output
 * or a device has been opened.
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

    // Each call makes its own object, so several sources can share one clip. Looping keeps short
    // clips from running out in the middle of a test; a test that needs an end turns it off and
    // plays again.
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
    // This stereo clip is a single frame, so it wraps on every output frame. Left is 0.25 + 0.125
    // = 0.375 and right is 0.25 - 0.5 = -0.25.
    Playing(AudioClip::FromFloat("stereo", {0.125f, -0.5f}, 2, AudioSystem::kSampleRate));
    const std::vector<float> out = MixFrames(audio(), 4);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FLOAT_EQ(out[2 * frame], 0.375f);
        EXPECT_FLOAT_EQ(out[2 * frame + 1], -0.25f);
    }
    EXPECT_EQ(audio().playingCount(), 2u);
}

TEST_F(AudioSystemTest, ALoudSumIsHeldUnderTheCeilingAndQuietMixesPassUntouched) {
    AudioSource* a = Playing(ConstantClip(0.75f, 1000));
    AudioSource* b = Playing(ConstantClip(0.75f, 1000));
    // A muted source must add nothing: if it counted, the sum would be 0.5 instead of 1.5.
    Playing(ConstantClip(-1.0f, 1000))->SetMute(true);
    const float ceiling = audio().limiter().ceiling();
    const std::vector<float> loud = MixFrames(audio(), 256);
    EXPECT_LE(Testing::Peak(loud), ceiling + 1e-6f);
    EXPECT_NEAR(loud.back(), ceiling, 1e-4f);  // held at the ceiling, not squashed below it
    // Once the burst is over the gain recovers: a quiet mix comes back at its own level.
    b->Stop();
    a->SetVolume(0.25f);
    std::vector<float> quiet;
    for (int block = 0; block < 100; ++block) quiet = MixFrames(audio(), 1024);  // about 2 s
    // 0.75 * 0.25 = 0.1875, the level of the one source left, with no gain reduction remaining.
    EXPECT_NEAR(quiet.back(), 0.1875f, 1e-3f);
}

TEST_F(AudioSystemTest, AVoiceCapStopsTheOldestSourcesOfTheSameClip) {
    auto clip = ConstantClip(0.01f, 1000);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(Playing(clip));
        sources.back()->SetMaxVoices(3);
    }
    // The caps were set after each source had started, so all five are playing until this restart
    // applies the limit and stops the two oldest.
    sources.back()->Play();  // the cap holds from this start on
    EXPECT_EQ(audio().VoicesOf(clip.get()), 3u);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());
    // Restarting a source makes it the newest: the next start stops the oldest still playing.
    sources[2]->Play();
    // The order of age is now 3, 4, 2. Source 0 would be a fourth voice, so source 3 has to go.
    sources[0]->Play();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_TRUE(sources[0]->isPlaying());
    // Other clips are not counted, and a source without a cap never stops another.
    AudioSource* other = Playing(ConstantClip(0.01f, 1000));
    other->SetMaxVoices(1);
    EXPECT_EQ(audio().VoicesOf(clip.get()), 3u);
    AudioSource* uncapped = Playing(clip);
    EXPECT_EQ(audio().VoicesOf(clip.get()), 4u);
    EXPECT_TRUE(uncapped->isPlaying());
}

TEST_F(AudioSystemTest, WithoutADeviceTheFrameLoopLeavesSourcesWhereTheyAre) {
    AudioSource* source = Playing(ConstantClip(0.25f, 1000));
    Frames(8);
    // With no output open nothing pulls the mix, so the position does not move at all.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_FALSE(audio().device());
}

TEST_F(AudioSystemTest, OnTheNullOutputAShortClipFinishesByTheFramesRealTime) {
    audio().OpenNullOutput();
    AudioSource* source = Playing(ConstantClip(0.25f, AudioSystem::kSampleRate / 10));  // 0.1 s
    source->SetLoop(false);
    // Played again after looping is switched off, from the start of the clip. Its 0.1 s ends
    // between the sixth and the seventh frame.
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
    // 1/60 s has no exact binary form, so a step can come out just under 800 samples. Dropping the
    // fraction each time could lose up to 60 samples over the second, far beyond the tolerance of
    // 1.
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
        a->SetPitch(1.37f);
        b->SetPitch(0.81f);
        // Compares the bits of the samples, not values within a tolerance. The odd length, the
        // 44.1 kHz clip and the uneven pitches make the mixer interpolate and wrap.
        const std::uint64_t hash = Testing::HashSamples(MixFrames(audio(), 5000));
        // Destroyed at once so that the second run does not mix the first run's sources too.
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
    // Only movement is checked, since how much is mixed ahead depends on the device's buffer.
    EXPECT_GT(source->time(), 0.0f);
    audio().CloseDevice();
    EXPECT_FALSE(audio().device());
}

}  // namespace
}  // namespace Engine
