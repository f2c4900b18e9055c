/*
 * Checks a mixer whose groups form a tree under a master group. A volume is set in decibels,
 * directly on a group or through a name exposed on the mixer, and a group's effective gain is the
 * product of its own gain and those of its parents. Requests that cannot be met are logged and
 * change nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

// A mixer whose master volume can be set under the name "Volume".
std::shared_ptr<AudioMixer> GameMixer() {
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeVolume("Volume", *mixer->master());
    return mixer;
}

TEST(AudioMixerTest, TheExposedVolumeSetsTheMasterGroupInDecibels) {
    auto mixer = GameMixer();
    // Starts at an unlikely value, so that reading 0 proves that GetFloat wrote the default.
    float value = 99.0f;
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("Volume", -6.0f));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_NEAR(mixer->master()->EffectiveGain(), 0.501187f, 1e-5f);
}

TEST(AudioMixerTest, VolumesAreClampedToMinusEightyAndPlusTwentyDecibels) {
    auto mixer = GameMixer();
    float value = 0.0f;
    mixer->SetFloat("Volume", -200.0f);
    mixer->GetFloat("Volume", value);
    EXPECT_EQ(value, -80.0f);
    // Exactly zero, since the lower clamp is also the silence point.
    EXPECT_EQ(mixer->master()->EffectiveGain(), 0.0f);
    mixer->SetFloat("Volume", 40.0f);
    mixer->GetFloat("Volume", value);
    EXPECT_EQ(value, 20.0f);
}

TEST(AudioMixerTest, UnknownParametersAndNaNAreRefusedAndLeaveTheVolume) {
    auto mixer = GameMixer();
    mixer->SetFloat("Volume", -3.0f);
    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Volumes", -80.0f));
    EXPECT_TRUE(log.Contains("no exposed parameter 'Volumes'"));
    EXPECT_FALSE(mixer->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    // One warning for the unknown name and one for NaN, counted before the failed read below.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    float value = 1.0f;
    EXPECT_FALSE(mixer->GetFloat("Volumes", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(value, 1.0f);
    mixer->GetFloat("Volume", value);
    EXPECT_EQ(value, -3.0f);
}

TEST(AudioMixerTest, AGroupIsScaledByItsParentsUpToTheMaster) {
    auto mixer = GameMixer();
    auto effects = mixer->CreateGroup("Effects");
    // Created under Effects, whereas Effects, with no parent given, went under the master.
    auto shots = mixer->CreateGroup("Shots", effects.get());
    ASSERT_TRUE(effects && shots);
    EXPECT_EQ(shots->parent(), effects.get());
    EXPECT_EQ(effects->parent(), mixer->master().get());
    effects->SetVolumeDecibels(-20.0f);
    shots->SetVolumeDecibels(-6.0f);
    mixer->SetFloat("Volume", -6.0f);
    // -20, -6 and -6 dB multiply as 0.1, 0.501187 and 0.501187; a silent master then makes the
    // whole product zero.
    EXPECT_NEAR(shots->EffectiveGain(), 0.1f * 0.501187f * 0.501187f, 1e-6f);
    mixer->SetFloat("Volume", -80.0f);
    EXPECT_EQ(shots->EffectiveGain(), 0.0f);
    EXPECT_EQ(mixer->FindGroup("Shots"), shots);
    EXPECT_FALSE(mixer->FindGroup("Music"));
}

TEST(AudioMixerTest, DuplicateNamesAndGroupsOfAnotherMixerAreRefused) {
    auto mixer = GameMixer();
    auto other = AudioMixer::Create("Other");
    LogCapture log;
    EXPECT_FALSE(mixer->CreateGroup("Master"));
    EXPECT_FALSE(mixer->CreateGroup("Stray", other->master().get()));
    EXPECT_FALSE(mixer->ExposeVolume("Volume", *mixer->master()));
    EXPECT_FALSE(mixer->ExposeVolume("Loudness", *other->master()));
    // One error for each refusal: a taken group name, a foreign parent, a taken parameter name and
    // a foreign group.
    EXPECT_EQ(log.Count(LogType::Error), 4);
}

TEST(AudioMixerTest, AHeldGroupKeepsItsMixerAlive) {
    std::shared_ptr<AudioMixerGroup> group;
    {
        // The only local handle to the mixer ends with this block, so the group alone must keep it
        // alive.
        auto mixer = GameMixer();
        group = mixer->CreateGroup("Music");
    }
    EXPECT_EQ(group->audioMixer().name(), "Main");
    EXPECT_TRUE(group->audioMixer().SetFloat("Volume", -12.0f));
    // The group is still at 0 dB, so the gain is the master's: 10 to the power -12/20.
    EXPECT_NEAR(group->EffectiveGain(), 0.251189f, 1e-5f);
}

}  // namespace
}  // namespace Engine
