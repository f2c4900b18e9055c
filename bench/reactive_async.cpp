// Costs of the reactive, tween and task libraries on the frame loop: fan-out of one value to
// many subscribers, one frame of N running tweens, one frame of N tasks waiting for the next frame.
// Headless Runtime, 1/64 s frames, one thread.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/Subject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

void SubjectNotify(benchmark::State& state) {
    Rx::Subject<int> subject;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) subject.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) subject.OnNext(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubjectNotify)->Arg(1)->Arg(100);

void TweenFrame(benchmark::State& state) {
    Runtime runtime;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& v : values) {
        Tweening::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, Tweening::LoopType::Yoyo);
    }
    for (auto _ : state) runtime.Step(1.0 / 64.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000);

Tasks::FireAndForget EveryFrame(const bool& stop) {
    while (!stop) co_await Tasks::NextFrame();
}

void TaskFrame(benchmark::State& state) {
    bool stop = false;
    {
        Runtime runtime;
        for (int i = 0; i < state.range(0); ++i) EveryFrame(stop);
        for (auto _ : state) runtime.Step(1.0 / 64.0);
        stop = true;
        runtime.Step(1.0 / 64.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TaskFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
