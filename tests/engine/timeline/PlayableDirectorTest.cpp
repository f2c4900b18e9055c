/*
 * Plays small timelines parsed from inline JSON and checks the director's clock, the pose of the
 * bound object and the events it reports. SetUp gives the director the intro asset, binds the
 * asset's output to a helicopter object and records stops and markers through listeners; the tests
 * then step frames and compare. A frame lasts 1/64 second, a power of two, so times add up exactly
 * and need no tolerance. On the intro, z is ten times the time in seconds.
 */
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

// One second along +z from 0 to 10 (linear), markers at 0, 0.5 (twice) and 1.
constexpr const char* kIntro = R"({
  "name": "Intro",
  "tracks": [ { "name": "Flight",
    "clips": [ { "interpolation": "Linear", "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 1, "position": [0, 0, 10] } ] } ],
    "markers": [ { "time": 1, "signal": "End" }, { "time": 0.5, "signal": "Half" }, { "time": 0, "signal": "Start" },
                 { "time": 0.5, "signal": "HalfAgain" } ] } ]
})";
// Half a second rising from y 5 to 6.
constexpr const char* kLevel = R"({
  "name": "Level",
  "tracks": [ { "name": "Flight",
    "clips": [ { "interpolation": "Linear", "keys": [ { "time": 0, "position": [0, 5, 0] }, { "time": 0.5, "position": [0, 6, 0] } ] } ] } ]
})";

class PlayableDirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        intro = TimelineAsset::Parse(kIntro, "intro");
        level = TimelineAsset::Parse(kLevel, "level");
        // A fatal failure in SetUp also keeps the test body from running, so no test works with a
        // null asset.
        ASSERT_TRUE(intro && level);
        heli = GameObject::Create("Helicopter")->transform();
        director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(intro);
        Bind(intro);
        // Reads the asset's name at the moment of the call, so the list tells which timeline ended
        // even if the asset is swapped later.
        director->AddStoppedListener([this](PlayableDirector& d) { stops.push_back(d.playableAsset()->name()); });
        director->AddMarkerListener(
            [this](PlayableDirector&, const Marker& m) { markers.push_back(m.signal->name()); });
    }
    // A binding is keyed by the output's source object, which belongs to one asset. After a switch
    // to another asset the object must be bound again.
    void Bind(const std::shared_ptr<const TimelineAsset>& asset) {
        director->SetGenericBinding(asset->outputs().front().sourceObject, heli->gameObject());
    }
    float Z() const { return heli->localPosition().z; }

    std::shared_ptr<const TimelineAsset> intro, level;
    Transform* heli = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<std::string> stops, markers;
};

TEST_F(PlayableDirectorTest, PlayMovesTheBoundObjectAndReportsTheStopOnceAtTheEnd) {
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    // 32 frames are 0.5 seconds, half of the flight; the next 32 reach its end.
    Frames(32);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    EXPECT_FLOAT_EQ(Z(), 5.0f);
    EXPECT_TRUE(stops.empty());
    Frames(32);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(stops, (std::vector<std::string>{"Intro"}));
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_FLOAT_EQ(Z(), 10.0f) << "the end pose is shown";
    Frames(32);
    EXPECT_EQ(stops.size(), 1u) << "reported exactly once";
    director->Stop();
    EXPECT_EQ(stops.size(), 1u) << "stopping a stopped director reports nothing";
}

TEST_F(PlayableDirectorTest, PlaybackPassesMarkersInTimeOrder) {
    director->Play();
    Frames(64);
    // The JSON lists End, Half, Start, HalfAgain. They are reported by time, with the two at 0.5
    // in authored order, and the markers on the very first and last moment count as passed.
    EXPECT_EQ(markers, (std::vector<std::string>{"Start", "Half", "HalfAgain", "End"}));
}

TEST_F(PlayableDirectorTest, TheStoppedListenerMaySwapTheAssetAndPlayIt) {
    // The fixture's listener was added earlier and has to run earlier, since it notes Intro before
    // this one changes the asset. The comparison with intro keeps the end of Level from starting
    // it again.
    director->AddStoppedListener([this](PlayableDirector& d) {
        if (d.playableAsset() == intro) {
            d.Play(level);
            Bind(level);
        }
    });
    director->Play();
    Frames(64);
    ASSERT_EQ(stops, (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(director->playableAsset(), level);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // The new timeline starts at 0 and does not advance in the pass that ended the old one.
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    Frames(16);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    // 0.25 of 0.5 seconds is half of the way from 5 to 6.
    EXPECT_FLOAT_EQ(heli->localPosition().y, 5.5f);
    Frames(16);
    EXPECT_EQ(stops, (std::vector<std::string>{"Intro", "Level"}));
}

TEST_F(PlayableDirectorTest, ARemovedStoppedListenerIsNotCalled) {
    int calls = 0;
    auto id = director->AddStoppedListener([&](PlayableDirector&) { ++calls; });
    director->RemoveStoppedListener(id);
    director->Play();
    director->Stop();
    EXPECT_EQ(calls, 0);
    // Removing one listener leaves the fixture's own in place, which still sees the stop.
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(PlayableDirectorTest, DeferredEvaluateAppliesAtTheNextEvaluationPoint) {
    director->SetTime(0.25);
    director->DeferredEvaluate();
    EXPECT_FLOAT_EQ(Z(), 0.0f) << "not yet";
    Frames(1);
    EXPECT_FLOAT_EQ(Z(), 2.5f);
    EXPECT_DOUBLE_EQ(director->time(), 0.25) << "a stopped director does not advance";
    director->SetTime(0.75);
    director->Evaluate();
    EXPECT_FLOAT_EQ(Z(), 7.5f) << "Evaluate applies at once";
}

TEST_F(PlayableDirectorTest, TimeScaleZeroFreezesTheDirector) {
    director->Play();
    Frames(8);
    Time::SetTimeScale(0.0f);
    Frames(8);
    EXPECT_DOUBLE_EQ(director->time(), 0.125);
    EXPECT_FLOAT_EQ(Z(), 1.25f);
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Unscaled time ignores the zero scale, so the next 8 frames add 0.125 to the 0.125 already
    // played.
    director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    Frames(8);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
}

TEST_F(PlayableDirectorTest, StopKeepsThePoseAndTheNextPlayStartsOver) {
    director->Play();
    Frames(16);
    director->Stop();
    Frames(8);
    EXPECT_FLOAT_EQ(Z(), 2.5f);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    director->Play();
    Frames(1);
    // One frame counted from 0, not from the 0.25 at which the director stopped.
    EXPECT_DOUBLE_EQ(director->time(), 1.0 / 64.0);
}

TEST_F(PlayableDirectorTest, PauseHoldsThePositionAndResumeGoesOn) {
    director->Play();
    Frames(16);
    director->Pause();
    Frames(16);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_TRUE(stops.empty()) << "a pause is not a stop";
    director->Resume();
    Frames(16);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
}

TEST_F(PlayableDirectorTest, LoopStartsOverAndPassesItsMarkersAgain) {
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->Play();
    Frames(80);  // 1.25 s
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    EXPECT_FLOAT_EQ(Z(), 2.5f);
    EXPECT_TRUE(stops.empty());
    // 1.25 seconds wrap to 0.25. On the way the director passes End at 1 and then Start at 0 a
    // second time, but not yet Half.
    EXPECT_EQ(markers, (std::vector<std::string>{"Start", "Half", "HalfAgain", "End", "Start"}));
}

TEST_F(PlayableDirectorTest, HoldStaysOnTheEndPoseWhilePlaying) {
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    // 96 frames are 1.5 seconds, yet the time stays at the duration of 1 and no stop is reported.
    Frames(96);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_FLOAT_EQ(Z(), 10.0f);
    EXPECT_TRUE(stops.empty());
}

TEST_F(PlayableDirectorTest, ManualModeMovesOnlyWhenTold) {
    director->timeUpdateMode = DirectorUpdateMode::Manual;
    // Even in the playing state, frames do not move the clock in this mode; SetTime and Evaluate
    // do.
    director->Play();
    Frames(16);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    director->SetTime(0.5);
    director->Evaluate();
    EXPECT_FLOAT_EQ(Z(), 5.0f);
}

TEST_F(PlayableDirectorTest, BindingsAreReadBackAndFollowAClonedTree) {
    const TrackAsset* track = intro->FindTrack("Flight");
    EXPECT_EQ(director->GetGenericBinding(track), heli->gameObject());
    Transform* rig = GameObject::Create("Rig")->transform();
    Transform* body = GameObject::Create("Body", rig)->transform();
    auto* own = rig->gameObject()->AddComponent<PlayableDirector>();
    own->SetPlayableAsset(intro);
    own->SetGenericBinding(track, body);
    GameObject* clone = Instantiate(rig->gameObject());
    auto* cloned = clone->GetComponent<PlayableDirector>();
    // The clone's binding must lead to its own Body, not to the original's. The track still works
    // as the key because both directors use the same asset.
    EXPECT_EQ(cloned->GetGenericBinding(track), clone->transform()->Find("Body"));
    cloned->ClearGenericBinding(track);
    EXPECT_EQ(cloned->GetGenericBinding(track), nullptr);
}

TEST_F(PlayableDirectorTest, ARotationTrackTurnsTheBoundObjectSmoothly) {
    // The clip names no interpolation, so this also covers the default, the smooth curve 3t² -
    // 2t³.
    auto turn = TimelineAsset::Parse(R"({ "tracks": [ { "name": "Turn", "clips": [ { "keys": [
        { "time": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [0, 180, 0] } ] } ] } ] })",
                                     "turn");
    ASSERT_TRUE(turn);
    director->Play(turn);
    director->SetGenericBinding(turn->FindTrack("Turn"), heli);
    Frames(16);  // a quarter: the smooth curve has eased in to 180 x (3/16 - 2/64) degrees
    // Linear interpolation would already be at 45 degrees here.
    EXPECT_NEAR(Math::Angle(heli->localRotation(), Math::Euler(0, 28.125f, 0)), 0.0f, 0.01f);
    // Half of the time gives 3/4 - 2/8 = 1/2 of the turn, hence 90 degrees.
    Frames(16);
    EXPECT_NEAR(Math::Angle(heli->localRotation(), Math::Euler(0, 90, 0)), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Engine
