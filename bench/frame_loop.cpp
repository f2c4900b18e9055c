// The engine core's frame loop: an empty frame, a frame with many behaviours, routine resumes,
// activation cascades. Conditions: headless, dt = 1/64 s, one fixed step every other frame or so.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

using namespace Engine;

// Each benchmark sets up its own Runtime before the timed loop, so creating objects and starting
// routines stays out of the measured time.
class Spinner : public Behaviour {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        // At 1/64 s a step this adds 90 / 64 = 1.40625 degrees, so the rotation written differs
        // from frame to frame.
        angle += Time::deltaTime() * 90.0f;
        transform()->SetLocalRotation(Math::Euler(0.0f, angle, 0.0f));
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) runtime.Step(1.0 / 64.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithBehaviours(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Spinner");
        go->AddComponent<Spinner>();
        // The child gives every turning transform a descendant whose world pose depends on it.
        GameObject::Create("Limb", go->transform());
    }
    // Untimed, so one-time work of the first frame is not measured.
    runtime.Step(1.0 / 64.0);
    for (auto _ : state) runtime.Step(1.0 / 64.0);
    state.SetLabel(std::to_string(state.range(0)) + " behaviours turning their transforms");
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

class Waiter : public Behaviour {};

Routine EveryFrame() {
    // Never finishes, so the number of waiting routines stays constant however many steps run.
    for (;;) co_await WaitForNextFrame{};
}

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
    Runtime runtime;
    auto* host = GameObject::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) host->StartCoroutine(EveryFrame());
    for (auto _ : state) runtime.Step(1.0 / 64.0);
    state.SetLabel(std::to_string(state.range(0)) + " routines waiting a frame");
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(100)->Arg(1000);

void BM_ActivateSubtree(benchmark::State& state) {
    Runtime runtime;
    GameObject* root = GameObject::Create("Bot");
    // Eleven limbs and the root make the 12 objects; only the limbs carry a behaviour.
    for (int i = 0; i < 11; ++i) GameObject::Create("Limb", root->transform())->AddComponent<Waiter>();
    for (auto _ : state) {
        // Switching off and on again leaves the tree active, so every iteration starts from the
        // same state.
        root->SetActive(false);
        root->SetActive(true);
    }
    state.SetLabel("deactivate + activate a 12-object tree");
}
BENCHMARK(BM_ActivateSubtree);

}  // namespace

BENCHMARK_MAIN();
