/*
 * Drives the clip player on a small window whose Panel child slides along x, so the panel's
 * position shows which clip was applied and at what time. Clips last one second and a frame is
 * 1/64 s, which makes the expected positions exact fractions. Tests either play a clip and step
 * frames, or set a state's time by hand and sample it.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

// Slides a "Panel" child along x: Open 0 -> 1 over 1 s, Close 1 -> 0, Spin loops its roll.
std::shared_ptr<AnimationClip> SlideClip(const std::string& name, float from, float to, bool loop = false) {
    // The track names its target by path relative to the object that holds the player, so a child
    // called Panel must exist there.
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
    BoneTrack track;
    track.path = "Panel";
    track.position = Curve<Vector3>({{0.0f, Vector3(from, 0, 0)}, {1.0f, Vector3(to, 0, 0)}}, Interpolation::Linear);
    clip->AddBone(std::move(track));
    return clip;
}

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* window = GameObject::Create("Window");
        panel = GameObject::Create("Panel", window->transform())->transform();
        animation = window->AddComponent<Animation>();
        // Turned off so that nothing moves until a test asks for it; the automatic start has its
        // own test at the end.
        animation->playAutomatically = false;
        animation->AddClip(SlideClip("Open", 0, 1));
        animation->AddClip(SlideClip("Close", 1, 0));
        animation->AddClip(SlideClip("Loop", 0, 1, true));
    }
    float X() const { return panel->localPosition().x; }

    Transform* panel = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, APlayedClipAdvancesEachFrameAndStopsAtItsEnd) {
    EXPECT_FALSE(animation->IsPlaying("Open"));
    ASSERT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_TRUE(animation->isPlaying());
    // 32 frames are 0.5 s, half of the one-second clip.
    Frames(32);
    EXPECT_FLOAT_EQ((*animation)["Open"]->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    // 72 frames in all make 1.125 s, past the end of the clip.
    Frames(40);
    EXPECT_FALSE(animation->IsPlaying("Open"));
    EXPECT_FLOAT_EQ((*animation)["Open"]->time(), 0.0f) << "a clip played once rewinds when it ends";
    EXPECT_FLOAT_EQ(X(), 1.0f) << "and leaves its last pose";
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthers) {
    animation->Play("Open");
    Frames(8);
    animation->Play("Close");
    EXPECT_FALSE(animation->IsPlaying("Open"));
    EXPECT_FLOAT_EQ((*animation)["Open"]->time(), 0.0f);
    // 16 frames are 0.25 s of Close, which runs from 1 down to 0, so x is 0.75.
    Frames(16);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    EXPECT_FALSE(animation->Play("Nope"));
}

TEST_F(AnimationTest, SampleAppliesADisabledStateAtItsTimeWithoutPlayingIt) {
    // Frame-by-frame stepping, as interface windows drive their clips.
    AnimationState* state = animation->GetState(1);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->name(), "Close");
    state->SetNormalizedTime(0.25f);
    // The state is enabled at full weight just for the sample and disabled straight after, so the
    // frames that follow neither move the panel nor advance the state's time.
    state->SetEnabled(true);
    state->SetWeight(1.0f);
    animation->Sample();
    state->SetEnabled(false);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    EXPECT_FLOAT_EQ(state->normalizedTime(), 0.25f);
    EXPECT_FALSE(animation->IsPlaying("Close"));
}

TEST_F(AnimationTest, ClipsAreKeptInTheOrderAdded) {
    EXPECT_EQ(animation->GetClipCount(), 3);
    EXPECT_EQ(animation->GetState(0)->name(), "Open");
    EXPECT_EQ(animation->GetState(2)->name(), "Loop");
    EXPECT_EQ(animation->GetState(3), nullptr);
    EXPECT_EQ((*animation)["Nope"], nullptr);
    // Removing a clip moves the later ones down, so an index kept from before now means another
    // clip.
    animation->RemoveClip("Open");
    EXPECT_EQ(animation->GetState(0)->name(), "Close");
}

TEST_F(AnimationTest, ALoopingClipCountsItsPassesInNormalisedTime) {
    animation->Play("Loop");
    // 96 frames are 1.5 s. Normalised time keeps the finished pass and reads 1.5, while the pose
    // uses only the fraction, 0.5.
    Frames(96);
    EXPECT_TRUE(animation->IsPlaying("Loop"));
    EXPECT_FLOAT_EQ((*animation)["Loop"]->normalizedTime(), 1.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(AnimationTest, UnscaledPlayersRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    animation->Play("Open");
    Frames(16);
    EXPECT_FLOAT_EQ((*animation)["Open"]->time(), 0.0f);
    // Switching the mode during play is enough: the clip goes on from 0 and gains 16 frames, 0.25
    // s, although the time scale is still zero.
    animation->updateMode = AnimationUpdateMode::UnscaledTime;
    Frames(16);
    EXPECT_FLOAT_EQ((*animation)["Open"]->time(), 0.25f);
}

TEST_F(AnimationTest, TheDefaultClipPlaysAutomaticallyWhenEnabled) {
    GameObject* go = GameObject::Create("Auto");
    GameObject::Create("Panel", go->transform());
    // The object is inactive while the player is set up, so enabling happens when the clip is
    // already in place.
    go->SetActive(false);
    auto* player = go->AddComponent<Animation>();
    player->SetClip(SlideClip("Open", 0, 1));
    // SetClip also adds the clip to the player's list.
    EXPECT_EQ(player->GetClipCount(), 1);
    go->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Open"));
}

}  // namespace
}  // namespace Engine
