/*
 * Checks a clip by itself, with no animator or scene objects: how keys parsed from JSON are
 * sampled, which events a step in time passes, and how a running time is mapped into the clip.
 * Expected values are worked out by hand from very short clips.
 */
#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationClipLibrary.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

using AnimationClipTest = EngineTest;

TEST_F(AnimationClipTest, LengthDefaultsToTheLastKeyAndQuaternionKeysAreRead) {
    auto library = AnimationClipLibrary::Parse(R"({ "clips": [ { "name": "Turn", "interpolation": "Linear",
        "bones": [ { "path": "Head", "quaternion": [[0, 0, 0, 0, 1], [0.5, 0, 0.7071068, 0, 0.7071068]] },
                   { "path": "", "scale": [[0, 1, 1, 1], [0.25, 2, 2, 2]] } ] } ] })",
                                               "inline");
    ASSERT_TRUE(library);
    auto clip = library->Find("Turn");
    ASSERT_TRUE(clip);
    // No length is given, so the latest key of any track sets it: 0.5 from Head, not 0.25 from the
    // scale track.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->isLooping());
    ASSERT_EQ(clip->bones().size(), 2u);
    EXPECT_EQ(clip->bones()[0].channels(), kChannelRotation);
    BonePose pose;
    // Halfway between no turn and 90 degrees about y (0.7071068 is the sine of 45, half the
    // angle), hence 45 degrees.
    clip->bones()[0].Sample(0.25f, pose);
    EXPECT_LT(Math::Angle(pose.rotation, Math::Euler(0, 45, 0)), 0.01f);
    // This is past the track's last key at 0.25, so the last value holds.
    clip->bones()[1].Sample(0.5f, pose);
    EXPECT_EQ(pose.scale, Vector3(2.0f));
}

struct Crossing {
    double from, to;
    bool loop, includeFrom;
    int expected;  // events passed, of events at 0, 0.25 and 1 s of a 1 s clip
};

TEST(AnimationClipEventsTest, EventsArePassedOncePerPass) {
    AnimationClip clip("Clip", 1.0f, true);
    for (float t : {0.0f, 0.25f, 1.0f}) clip.AddEvent({t, "E", {}, 0, 0});
    const Crossing cases[] = {
        {0.0, 0.1, false, true, 1},                                  // the start is included on a state's first advance
        {0.0, 0.1, false, false, 0},  {0.1, 0.25, false, false, 1},  // (from, to]
        {0.25, 0.5, false, false, 0}, {0.5, 3.0, false, false, 1},   // once played out, only the end event
        {0.5, 2.3, true, false, 6},  // 1 (end), 1 (next start), 1.25, 2 (end), 2 (start), 2.25
        {0.9, 0.9, true, false, 0},   {0.5, 0.2, true, false, 0},  // backwards: nothing
    };
    for (const Crossing& c : cases) {
        std::vector<const AnimationEvent*> out;
        // The loop argument decides, not the clip's own flag: this clip is made looping, yet half
        // the cases play it once.
        clip.EventsCrossed(c.from, c.to, c.loop, c.includeFrom, out);
        EXPECT_EQ(static_cast<int>(out.size()), c.expected) << c.from << " -> " << c.to << (c.loop ? " loop" : "");
    }
}

TEST(AnimationClipEventsTest, ClipTimeWrapsLoopsAndClampsTheRest) {
    AnimationClip clip("Clip", 2.0f, false);
    // 5 s into a looping 2 s clip is two passes and 1 s; -0.5 s counts back from the end, giving
    // 1.5.
    EXPECT_FLOAT_EQ(clip.ClipTime(5.0, true), 1.0f);
    EXPECT_FLOAT_EQ(clip.ClipTime(-0.5, true), 1.5f);
    EXPECT_FLOAT_EQ(clip.ClipTime(5.0, false), 2.0f);
    EXPECT_FLOAT_EQ(clip.ClipTime(-1.0, false), 0.0f);
}

}  // namespace
}  // namespace Engine
