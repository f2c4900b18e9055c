// Warm play makes no heap call as a matter of course: the busiest level of the game's own
// content played once by the autopilot (the pools, caches and buffers reach their size), then
// played again: fewer than one frame in 30 of the second attempt may allocate (about one in 40
// does now; the sources left are listed where the test says so). Counted at malloc where the C library allows it (the
// physics and navigation libraries' allocations included), at operator new under the sanitizers.

#include <execinfo.h>

#include <cstdint>
#include <cstdio>

#include "app/autoplay/AutoPilot.h"
#include "app/autoplay/AutoplaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/controls/InputField.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/ui/UIController.h"
#include "support/ContentPath.h"

namespace Rooftop::Autoplay {
namespace {

using PlayState = Flow::GameManager::PlayState;

// Where the first heap call of each allocating frame of warm play was made, printed on failure.
constexpr int kTracedCalls = 200, kTraceDepth = 14;
int g_callsThisFrame = 0;
void* g_traces[kTracedCalls][kTraceDepth];
int g_depths[kTracedCalls];
int g_traced = 0;

void Trace() {
    if (g_traced < kTracedCalls && g_callsThisFrame++ == 0) {
        g_depths[g_traced] = backtrace(g_traces[g_traced], kTraceDepth);
        ++g_traced;
    }
}

void PrintTraces() {
    for (int i = 0; i < g_traced; ++i) {
        std::fprintf(stderr, "-- heap call %d of warm play:\n", i + 1);
        backtrace_symbols_fd(g_traces[i], g_depths[i], 2);
    }
}

class WarmPlayAllocationTest : public Flow::Testing::FlowSceneTest {
protected:
    // Steps until the session has closed its one level; answers whether it did in time.
    struct Attempt {
        std::uint64_t most = 0;       // heap calls of the worst frame of play
        std::int64_t frames = 0;      // of play
        std::int64_t allocating = 0;  // frames of play that made a heap call
    };
    bool PlayOneAttempt(Attempt& attempt, bool trace) {
        AutoplaySession session(scene, 1, false);
        for (int frame = 0; frame < kFramesPerAttempt && !session.Done(); ++frame) {
            const PlayState was = scene.Game->State();
            const bool inPlay = was == PlayState::IntroFlight || was == PlayState::Playing;
            g_callsThisFrame = 0;  // the first heap call of each frame is traced
            if (trace && inPlay) Engine::AllocationCounter::SetObserver(&Trace);
            const std::uint64_t before = Engine::AllocationCounter::Count();
            runtime->Step(1.0 / 60.0);
            const std::uint64_t made = Engine::AllocationCounter::Count() - before;
            Engine::AllocationCounter::SetObserver(nullptr);
            const PlayState state = scene.Game->State();
            if (inPlay && (state == PlayState::IntroFlight || state == PlayState::Playing)) {
                attempt.most = std::max(attempt.most, made);
                ++attempt.frames;
                attempt.allocating += made > 0;
            }
            session.AfterFrame(0.0, static_cast<double>(made));
        }
        return session.Done();
    }
    static constexpr int kFramesPerAttempt = 60 * 300;
};

TEST_F(WarmPlayAllocationTest, ASecondAttemptAtTheBusiestLevelMakesHeapCallsInFewerThanOneFrameIn30) {
    const std::string content = Engine::Testing::ContentPath();
    Flow::RecordRegistry& registry = runtime->Service<Flow::RecordRegistry>();
    ASSERT_TRUE(Flow::LoadGameContent(registry, content, this->content)) << Errors().front();
    const int busiest = static_cast<int>(this->content.Levels->Levels.size());  // the finale, 1-based
    Engine::PlayerPrefs::SetInt(Flow::GameManager::LevelSave, busiest - 1);
    scene = Flow::BuildGameScene(this->content, Flow::GameSceneOptionsFor(this->content, content));
    ASSERT_TRUE(scene.ok);
    // As the headless game: frames not assembled, sounds mixed (and so finished) by the frames' time.
    runtime->Service<Engine::Renderer>().SetAssemblesHeadlessFrames(false);
    runtime->Service<Engine::AudioSystem>().OpenNullOutput();
    AutoPilot pilot(scene, 1);
    ASSERT_TRUE(pilot.ok());

    Attempt cold, warm;
    ASSERT_TRUE(PlayOneAttempt(cold, false));
    // The developer menu's level choice takes the game back to the finale's title screen.
    Engine::InputField* field = scene.Game->UiController ? scene.Game->UiController->LevelInputField.Get() : nullptr;
    ASSERT_NE(field, nullptr);
    field->SetText(std::to_string(busiest));
    scene.Game->LoadLevel();
    ASSERT_EQ(scene.Game->StartLevelIndex(), busiest - 1);

    ASSERT_TRUE(PlayOneAttempt(warm, true));
    ASSERT_GT(warm.frames, 600) << "the second attempt was played";
    std::printf("warm play: %lld of %lld frames made heap calls, the worst %llu\n",
                static_cast<long long>(warm.allocating), static_cast<long long>(warm.frames),
                static_cast<unsigned long long>(warm.most));
    // Not yet every frame: the interface's meshes, bodies rebuilt for pooled bots, skins
    // instantiated for bots, explosions' body lists and a few strings still allocate now and
    // then (the traces below say where). No frame may allocate as a matter of course.
    EXPECT_LT(warm.allocating * 30, warm.frames)
        << warm.allocating << " of " << warm.frames << " frames of warm play made heap calls, the worst " << warm.most
        << " (the first attempt's worst: " << cold.most << ")";
    if (HasFailure()) PrintTraces();
}

}  // namespace
}  // namespace Rooftop::Autoplay
