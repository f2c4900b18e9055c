// The level flight stepped by hand from marker to marker: stops, loops, the completion delay.

#include <vector>

#include "FlowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/PlatformServices.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/base/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/timeline/TimelineManager.h"

namespace Rooftop::Flow::Testing {
namespace {

std::vector<SignalType> s_markers;
void RecordMarker(const SignalType& type) {
    s_markers.push_back(type);
}

class TimelineTest : public FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        s_markers.clear();
    }
    void TearDown() override {
        EventManager::StopListening(TimelineManager::Timeline_Marker_Complete_Event, &RecordMarker);
        FlowSceneTest::TearDown();
    }
    // Plays level `index` with the bots left out, so that only the test moves the flight on.
    void PlayLevel(int index) {
        Engine::PlayerPrefs::SetInt(GameManager::LevelSave, index);
        Build();
        scene.Bots->SetEnabled(false);
        EventManager::StartListening(TimelineManager::Timeline_Marker_Complete_Event, &RecordMarker);
        scene.Game->StartGame();
        ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == GameManager::PlayState::Playing; }, 200));
    }
    TimelineManager& Timeline() { return *scene.Timeline; }
    int Count(SignalType type) {
        int n = 0;
        for (SignalType t : s_markers) n += t == type;
        return n;
    }
    bool Won() { return scene.Game->State() == GameManager::PlayState::Won; }
};

TEST_F(TimelineTest, TheIntroEndsInPlayAndTheFlightHaltsAtItsStop) {
    PlayLevel(0);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));
    EXPECT_EQ(s_markers, (std::vector<SignalType>{SignalType::SpawnZombies, SignalType::StopHelicopter}));
    EXPECT_NEAR(Timeline().Timer(), 1.0f, 1.0f / 64.0f);
    // The rig is where the flight put it.
    EXPECT_NEAR(scene.Player->transform()->position().z, -10.0f, 0.2f);
}

TEST_F(TimelineTest, TheWinComesOnTheFirstStepWithTheFinishTimeAddedAndOnlyOnce) {
    PlayLevel(0);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));
    Timeline().OnLevelComplete();
    Frames(128);  // 2 s added, not yet looked at
    EXPECT_FALSE(Won());
    Frames(1);
    EXPECT_TRUE(Won());
    Frames(200);
    int completes = 0;
    for (const auto& e : Engine::Service<Engine::PlatformServices>().analytics.Events())
        completes += e.Status == Engine::ProgressionStatus::Complete;
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Count(SignalType::LevelComplete), 0);  // reached after the win: no event
    EXPECT_EQ(Count(SignalType::StopHelicopter), 1);
}

TEST_F(TimelineTest, AGameOverDuringTheCompletionDelayPreventsTheWinAndTheDelayStillEnds) {
    PlayLevel(0);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));
    Timeline().OnLevelComplete();
    Frames(10);
    scene.Game->GameOver();
    Frames(200);
    EXPECT_EQ(scene.Game->State(), GameManager::PlayState::Lost);
    EXPECT_FALSE(Timeline().IsComplete());
}

// The first building is cleared at its stop; the second building's loop must still circle.
TEST_F(TimelineTest, ALoopCirclesUntilClearedThenHurriesToItsEndAtFourTimesAndSlowsAgain) {
    PlayLevel(1);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));  // the first stop
    Timeline().BuildingComplete();
    ASSERT_TRUE(RunUntil([&] { return Timeline().OnLoop(); }, 200));
    EXPECT_EQ(Count(SignalType::StopHelicopter), 1);  // the stop was passed without a second event
    EXPECT_EQ(Count(SignalType::LoopStart), 1);
    // Two passes of the loop: each raises LoopEnd and starts over at the LoopStart time.
    ASSERT_TRUE(RunUntil([&] { return Count(SignalType::LoopEnd) == 2; }, 400));
    EXPECT_TRUE(Timeline().OnLoop());
    EXPECT_LT(Timeline().Timer(), 2.1f);
    Frames(16);  // a quarter of a second into the third pass
    const float before = Timeline().Timer();
    Timeline().BuildingComplete();
    EXPECT_EQ(Timeline().Speed(), 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Timeline().Timer() - before, 4.0f / 64.0f);
    ASSERT_TRUE(RunUntil([&] { return Count(SignalType::LoopEnd) == 3; }, 200));
    EXPECT_EQ(Timeline().Speed(), 1.0f);
    EXPECT_FALSE(Timeline().OnLoop());
    ASSERT_TRUE(RunUntil([&] { return Count(SignalType::LevelComplete) == 1; }, 200));
    EXPECT_FALSE(Timeline().IsPlaying());  // the last marker halts the flight
}

TEST_F(TimelineTest, AFlightWithoutMarkersHoldsItsPoseAndAWinSignalledStillCompletes) {
    PlayLevel(0);
    auto flight = std::make_shared<Engine::TimelineAsset>();
    Engine::TrackAsset& track = flight->AddTrack("Flight", Engine::TrackType::Animation);
    flight->AddOutput(track);
    flight->Finish(3.0);
    Engine::GameObject* holder = Engine::GameObject::Create("Markerless");
    auto* fake = holder->AddComponent<Engine::PlayableDirector>();
    fake->playOnAwake = false;
    fake->SetPlayableAsset(flight);
    Timeline().SetLevelDirector(fake);
    EXPECT_FALSE(Timeline().IsPlaying());
    Frames(10);
    Timeline().OnLevelComplete();
    Frames(130);
    EXPECT_TRUE(Won());
}

TEST_F(TimelineTest, PastTheLastMarkerTheFlightStopsSteppingWithoutReadingPastTheList) {
    PlayLevel(0);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));  // at the stop
    Timeline().PlayToNextMarker();                                        // the LevelComplete marker
    Timeline().PlayToNextMarker();                                        // past the end
    EXPECT_FALSE(Timeline().IsPlaying());
    Timeline().OnLevelComplete();  // resumes with no marker left
    Frames(140);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Timeline().CurrentMarker(), Timeline().MarkerCount());
}

TEST_F(TimelineTest, TheSettingsOverlayFreezesTheFlightAndClosingItResumesPlay) {
    PlayLevel(0);
    Frames(8);
    const float before = Timeline().Timer();
    scene.Game->OpenSettingsMenu();
    EXPECT_TRUE(scene.Game->IsPaused());
    Frames(30);
    EXPECT_EQ(Timeline().Timer(), before);
    scene.Game->CloseSettingsMenu();
    EXPECT_FALSE(scene.Game->IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Timeline().Timer() - before, 1.0f / 64.0f);
    EXPECT_EQ(scene.Game->State(), GameManager::PlayState::Playing);
}

TEST_F(TimelineTest, ALevelChosenDuringTheIntroWaitsOnItsTitleScreen) {
    Engine::PlayerPrefs::SetInt(GameManager::LevelSave, 0);
    Build();
    scene.Game->StartGame();
    Frames(16);  // a quarter into the intro
    scene.Game->OpenDevMenu();
    scene.Game->DevNextLevel();
    ASSERT_EQ(scene.Game->State(), GameManager::PlayState::Title);
    Frames(128);
    EXPECT_EQ(scene.Game->State(), GameManager::PlayState::Title) << "the cut-short intro does not start the level";
    scene.Game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == GameManager::PlayState::Playing; }, 80));
    EXPECT_EQ(scene.Levels->CurrentLevel(), 1);
}

// Lost while the flight halts at a stop, or while it circles a loop: back at the title and started
// again, the intro plays by itself from its start and hands over to the same level once more.
class IntroAfterALossTest : public TimelineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IntroAfterALossTest, TheIntroPlaysAgainAfterReturningToTheTitle) {
    const bool onLoop = GetParam();
    PlayLevel(onLoop ? 1 : 0);
    ASSERT_TRUE(RunUntil([&] { return !Timeline().IsPlaying(); }, 200));  // the first stop
    if (onLoop) {
        Timeline().BuildingComplete();
        ASSERT_TRUE(RunUntil([&] { return Timeline().OnLoop(); }, 200));
    }
    scene.Game->GameOver();
    scene.Game->ReturnToTitleFromGameOver();
    Frames(10);
    scene.Game->StartGame();
    Frames(32);  // half of the one-second intro, from z -60 to -20
    EXPECT_EQ(scene.Game->State(), GameManager::PlayState::IntroFlight);
    EXPECT_NEAR(scene.Player->transform()->position().z, -40.0f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == GameManager::PlayState::Playing; }, 64));
    EXPECT_EQ(scene.Levels->CurrentLevel(), onLoop ? 1 : 0);
    EXPECT_TRUE(Timeline().IsPlaying());  // the level's flight starts over towards its first marker
    EXPECT_EQ(Timeline().CurrentMarker(), 0);
}

INSTANTIATE_TEST_SUITE_P(LostAt, IntroAfterALossTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ALoop" : "AStop"; });

}  // namespace
}  // namespace Rooftop::Flow::Testing
