/*
 * Plays constant-valued clips through sources and measures what comes out of the mix. No test here
 * opens a device: MixFrames pulls frames from the audio system by hand, and that pull is what
 * moves a source's playback position, so results are exact frame counts. A typical test builds a
 * source with MakeSource, calls Play, mixes some frames, then checks peak level, number of
 * sounding frames, isPlaying and time. Each clip value is non-zero, so a silent frame means that
 * no source contributed to it.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::ConstantClip;
using Testing::LogCapture;
using Testing::MixFrames;
using Testing::Peak;
using Testing::SoundingFrames;

constexpr int kRate = AudioSystem::kSampleRate;

class AudioSourceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The master group's volume is exposed under the name "Volume", which is the key the
        // decibel tests pass to SetFloat.
        mixer = AudioMixer::Create("Main");
        mixer->ExposeVolume("Volume", *mixer->master());
    }

    AudioSystem& audio() { return runtime->Service<AudioSystem>(); }

    // A source on a new object, routed to the mixer, not playing on activation.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Turned off so that a later reactivation does not start the source by itself; tests call
        // Play when they want sound.
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetOutputAudioMixerGroup(mixer->master());
        source->SetLoop(loop);
        return source;
    }

    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioSourceTest, MinusSixDecibelsOnTheMixerHalvesTheAmplitude) {
    AudioSource* source = MakeSource(ConstantClip(0.8f, kRate), true);
    source->Play();
    // The level before the change is the reference, so the check below is a ratio and does not
    // depend on the clip's value.
    const float full = Peak(MixFrames(audio(), 256));
    mixer->SetFloat("Volume", -6.0f);
    const float lowered = Peak(MixFrames(audio(), 256));
    EXPECT_FLOAT_EQ(full, 0.8f);
    // -6 dB is a factor of 10^(-6/20), about 0.501, not exactly one half, hence the tolerance.
    EXPECT_NEAR(lowered / full, 0.5f, 0.005f);
}

TEST_F(AudioSourceTest, MinusEightyDecibelsIsSilentButTheSourceKeepsPlaying) {
    AudioSource* source = MakeSource(ConstantClip(0.8f, kRate), true);
    source->Play();
    mixer->SetFloat("Volume", -80.0f);
    // Compared with exact zero: -80 dB as a plain factor would be 0.0001 and still leave a faint
    // signal of 0.00008.
    EXPECT_EQ(Peak(MixFrames(audio(), 1024)), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1024.0f / kRate, 1e-6f);
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheDurationAndPitchHalfDoublesIt) {
    struct Case {
        float pitch;
        int soundingFrames;
    };
    // The clip has 4800 frames, so pitch 2 gives 4800 / 2 = 2400 and pitch 0.5 gives 4800 / 0.5 =
    // 9600. Mixing 12000 frames outlasts the longest case, so each source has ended by the
    // isPlaying check.
    for (const Case c : {Case{1.0f, 4800}, Case{2.0f, 2400}, Case{0.5f, 9600}}) {
        AudioSource* source = MakeSource(ConstantClip(0.5f, 4800));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_EQ(SoundingFrames(MixFrames(audio(), 12000)), c.soundingFrames) << "pitch " << c.pitch;
        EXPECT_FALSE(source->isPlaying());
        Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, ClipsAtOtherSampleRatesKeepTheirDuration) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 2205, 22050));  // 0.1 s
    source->Play();
    // Within a frame: the resampling step (22050 / 48000) does not add up exactly.
    EXPECT_NEAR(SoundingFrames(MixFrames(audio(), kRate)), kRate / 10, 1);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingPastTheEndOfItsClip) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000), true);
    source->Play();
    EXPECT_EQ(SoundingFrames(MixFrames(audio(), 3500)), 3500);
    EXPECT_TRUE(source->isPlaying());
    // 3500 frames are three full passes of 1000 plus 500, and time reports the position within the
    // current pass.
    EXPECT_NEAR(source->time(), 500.0f / kRate, 1e-6f);
}

TEST_F(AudioSourceTest, ANonLoopingSourceStopsAtTheEndOfItsClip) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000));
    source->Play();
    EXPECT_EQ(SoundingFrames(MixFrames(audio(), 3000)), 1000);
    EXPECT_FALSE(source->isPlaying());
    // Reaching the end also rewinds, so time reads 0 and not the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceFromTheBeginning) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000));
    source->Play();
    MixFrames(audio(), 600);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // A full 1000 frames sound again; resuming from the old position would give just the remaining
    // 400.
    EXPECT_EQ(SoundingFrames(MixFrames(audio(), 3000)), 1000);
}

TEST_F(AudioSourceTest, AStoppedSourceIsSilentAndStartsOverOnPlay) {
    // Looping, so the silence checked below comes from Stop and not from the clip running out.
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000), true);
    source->Play();
    MixFrames(audio(), 300);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(Peak(MixFrames(audio(), 2000)), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumesFromIt) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000));
    source->Play();
    MixFrames(audio(), 400);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(MixFrames(audio(), 500)), 0.0f);
    source->UnPause();
    // 400 of the 1000 frames were heard before the pause, and the 500 frames mixed while paused
    // used up none of the remaining 600.
    EXPECT_EQ(SoundingFrames(MixFrames(audio(), 2000)), 600);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheSourceWhenItsObjectIsActivated) {
    for (bool playOnAwake : {true, false}) {
        GameObject* go = GameObject::Create("Rotor");
        // The object is made inactive before the component is added, so clip and flag are already
        // set when activation reads them.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(ConstantClip(0.5f, 1000));
        source->SetPlayOnAwake(playOnAwake);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(Peak(MixFrames(audio(), 100)), 0.0f);
        go->SetActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        EXPECT_EQ(SoundingFrames(MixFrames(audio(), 2000)), playOnAwake ? 1000 : 0);
        Object::DestroyImmediate(go);
    }
}

TEST_F(AudioSourceTest, DeactivatingDisablingOrDestroyingStopsTheSource) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000), true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivation takes the source out of the system's list as well as stopping it.
    EXPECT_TRUE(audio().sources().empty());
    source->gameObject()->SetActive(true);
    // Reactivating does not resume playback, as play on awake is off, so Play is needed again
    // before the next way of stopping is tried.
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    Object::DestroyImmediate(source->gameObject());
    EXPECT_TRUE(audio().sources().empty());
    EXPECT_EQ(Peak(MixFrames(audio(), 500)), 0.0f);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceWarnsAndDoesNothing) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000));
    source->gameObject()->SetActive(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play while inactive or disabled"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    AudioSource* source = MakeSource(nullptr);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->clip());
    EXPECT_FALSE(source->isPlaying());
    // A missing clip is accepted quietly, unlike playing an inactive source, which logs a warning.
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(AudioSourceTest, VolumeScalesAndMuteSilencesWhileTimeGoesOn) {
    AudioSource* source = MakeSource(ConstantClip(0.8f, kRate), true);
    source->SetVolume(0.25f);
    source->Play();
    EXPECT_FLOAT_EQ(Peak(MixFrames(audio(), 100)), 0.2f);
    source->SetMute(true);
    EXPECT_EQ(Peak(MixFrames(audio(), 100)), 0.0f);
    // Both mixes of 100 frames count, the muted one included.
    EXPECT_NEAR(source->time(), 200.0f / kRate, 1e-6f);
}

TEST_F(AudioSourceTest, SettingsOutsideTheirRangesAreClamped) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000));
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetPitch(-2.0f);
    // Negative pitch is clamped to 0, so there is no backwards playback.
    EXPECT_EQ(source->pitch(), 0.0f);
    source->SetPitch(100.0f);
    EXPECT_EQ(source->pitch(), AudioSource::kMaxPitch);
    source->SetTime(5.0f);
    // Five seconds lies far beyond a 1000-frame clip, so the position is held at its last frame,
    // index 999.
    EXPECT_NEAR(source->time(), 999.0f / kRate, 1e-6f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000), true);
    source->Play();
    source->SetClip(ConstantClip(0.25f, 1000));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACloneCopiesTheSettingsButStartsStopped) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, 1000), true);
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    source->SetMute(true);
    source->Play();
    // Moves the original off position 0, so that the clone's time of 0 proves the position was not
    // copied.
    MixFrames(audio(), 100);
    AudioSource* clone = Instantiate(source);
    ASSERT_TRUE(clone);
    // The clone refers to the same clip object; the samples are not duplicated.
    EXPECT_EQ(clone->clip(), source->clip());
    EXPECT_EQ(clone->outputAudioMixerGroup(), source->outputAudioMixerGroup());
    EXPECT_TRUE(clone->loop());
    EXPECT_EQ(clone->volume(), 0.5f);
    EXPECT_EQ(clone->pitch(), 1.5f);
    EXPECT_TRUE(clone->mute());
    EXPECT_FALSE(clone->playOnAwake());
    EXPECT_FALSE(clone->isPlaying());
    EXPECT_EQ(clone->time(), 0.0f);
    // The clone is listed although it is not playing: the list holds active sources, not just
    // sounding ones.
    EXPECT_EQ(audio().sources().size(), 2u);
}

}  // namespace
}  // namespace Engine
