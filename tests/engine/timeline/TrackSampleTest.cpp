#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/timeline/TimelineAsset.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

// The pose of a track without a bound object: what a content check compares (the end of one
// flight against the start of the next).
using TrackSampleTest = Testing::EngineTest;

TEST_F(TrackSampleTest, APoseIsReadAtAnyTimeHeldOutsideTheClipsAndAbsentWithoutClips) {
    auto flight = TimelineAsset::Load(AssetSource::File(Testing::FixturePath("timeline/flight.json")));
    ASSERT_TRUE(flight);
    const TrackAsset* track = flight->FindTrack("Flight");
    ASSERT_TRUE(track);
    BonePose pose;
    ASSERT_TRUE(track->Sample(1.0, pose));
    EXPECT_NEAR(pose.position.z, 10.0f, 1e-4f);  // linear keys from z 0 to 20 over 2 s
    ASSERT_TRUE(track->Sample(5.0, pose));
    EXPECT_NEAR(pose.position.z, 20.0f, 1e-4f);  // after the clip: its end pose
    BonePose untouched;
    untouched.position = Vector3(7.0f);
    EXPECT_FALSE(flight->FindTrack("Cues")->Sample(1.0, untouched));
    EXPECT_EQ(untouched.position, Vector3(7.0f));
}

}  // namespace
}  // namespace Engine
