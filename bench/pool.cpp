// Handing out and taking back an instance of a warm pool (Pool::Spawn + Pool::Unspawn) against
// cloning and destroying the same template (Instantiate + DestroyImmediate). The template is a
// root and three children, each with a behaviour and a plain component. The counter
// allocs_per_op is the number of heap allocations per iteration (a warm pool should make none).

#include <benchmark/benchmark.h>

#include "common/core/Pool.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"

namespace {

// Heap allocations per iteration of the loop that ran since construction.
struct AllocationCount {
    std::uint64_t start = Engine::AllocationCounter::Count();
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_op"] = static_cast<double>(Engine::AllocationCounter::Count() - start) /
                                          static_cast<double>(std::max<long>(1, state.iterations()));
    }
};

class Spinner : public Engine::Behaviour {
public:
    float degreesPerSecond = 90.0f;
};

class Label : public Engine::Component {
public:
    int id = 3;
};

Engine::GameObject* MakeTemplate() {
    Engine::GameObject* root = Engine::Scene::Current().CreateTemplate("Crate");
    root->AddComponent<Spinner>();
    root->AddComponent<Label>();
    for (const char* name : {"Lid", "Body", "Shadow"}) {
        Engine::GameObject* child = Engine::GameObject::Create(name, root->transform());
        child->AddComponent<Spinner>();
        child->AddComponent<Label>();
    }
    return root;
}

void BM_PoolSpawnUnspawn(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Quillon::Common::Pool pool(MakeTemplate(), holder->transform());
    pool.Allocate(1);
    AllocationCount allocations;
    for (auto _ : state) {
        Engine::GameObject* go = pool.Spawn();
        benchmark::DoNotOptimize(go);
        pool.Unspawn(go);
    }
    allocations.Report(state);
}
BENCHMARK(BM_PoolSpawnUnspawn);

void BM_InstantiateDestroyImmediate(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Engine::GameObject* original = MakeTemplate();
    long count = 0;
    AllocationCount allocations;
    for (auto _ : state) {
        Engine::GameObject* go = Engine::Instantiate(original, holder->transform());
        benchmark::DoNotOptimize(go);
        Engine::Object::DestroyImmediate(go);
        // The scene compacts its list of behaviours at the end of a frame; no frame runs here.
        if (++count % 4096 == 0) {
            state.PauseTiming();
            runtime.scene().FlushDestroys(0.0);
            state.ResumeTiming();
        }
    }
    allocations.Report(state);
}
BENCHMARK(BM_InstantiateDestroyImmediate);

}  // namespace

BENCHMARK_MAIN();
