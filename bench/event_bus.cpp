// Cost of one trigger of the event bus against libsigc++ 3 emitting to the same number of slots,
// with no payload and with one int payload, for 1 and 10 listeners. Each listener adds to a counter.
// After the Google Benchmark table a summary prints ns per trigger and the ratio bus / sigc++.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/base/EventManager.h"

#if ROOFTOP_HAVE_SIGCPP
#include <sigc++/sigc++.h>
#endif

namespace {

using Rooftop::Flow::EventManager;

enum class Shape { None, Typed };
const char* ShapeName(Shape shape) {
    return shape == Shape::None ? "no payload" : "one int payload";
}

// ns per trigger of the last (measured) run of each case: (shape, listeners) -> {bus, sigc++}.
using Key = std::pair<Shape, int>;
// Built on first call and shared by the benchmarks and the summary. Each benchmark fills its own
// half of a pair; a half whose case never ran stays 0.0.
std::map<Key, std::pair<double, double>>& Results() {
    static std::map<Key, std::pair<double, double>> results;
    return results;
}

// The clock starts when the object is made, so declare it after the setup and directly before the
// timed loop.
struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Call it after the loop, when the iteration count is complete: 2,000,000 ns over 1,000,000
    // iterations gives 2.0. With no iterations it gives 0.0 rather than dividing by zero.
    double NsPer(const benchmark::State& state) const {
        std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        return state.iterations() ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
    }
};

class Sink : public Engine::Component {
public:
    long count = 0;
    void OnPlain() { ++count; }
    void OnValue(int value) { count += value; }
};

// The library may call this several times with growing iteration counts. Each call builds its own
// runtime and listeners, and a later result overwrites the earlier one under the same key.
void BM_EventManager(benchmark::State& state, Shape shape) {
    const int listeners = static_cast<int>(state.range(0));
    Engine::Runtime runtime;
    Engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    std::vector<Sink*> sinks;
    for (int i = 0; i < listeners; ++i) {
        Sink* sink = Engine::GameObject::Create("Sink")->AddComponent<Sink>();
        // Only the event that this shape triggers gets listeners.
        if (shape == Shape::None) {
            EventManager::StartListening("Tick", sink, &Sink::OnPlain);
        } else {
            EventManager::StartListening("Hit", sink, &Sink::OnValue);
        }
        sinks.push_back(sink);
    }
    // The names are built before the watch starts, so constructing the strings stays out of the
    // measured time.
    const std::string tick = "Tick";
    const std::string hit = "Hit";
    Stopwatch watch;
    if (shape == Shape::None) {
        for (auto _ : state) EventManager::TriggerEvent(tick);
    } else {
        for (auto _ : state) EventManager::TriggerEvent(hit, 7);
    }
    Results()[{shape, listeners}].first = watch.NsPer(state);
    // Keeps the counter observable to the optimiser. front() needs at least one listener, which
    // the registered arguments 1 and 10 give.
    benchmark::DoNotOptimize(sinks.front()->count);
}
// Arg sets state.range(0), the listener count; the captured Shape arrives as the second parameter.
BENCHMARK_CAPTURE(BM_EventManager, none, Shape::None)->Arg(1)->Arg(10);
BENCHMARK_CAPTURE(BM_EventManager, typed, Shape::Typed)->Arg(1)->Arg(10);

#if ROOFTOP_HAVE_SIGCPP
struct SigcSink : sigc::trackable {
    long count = 0;
    void OnPlain() { ++count; }
    void OnValue(int value) { count += value; }
};

void BM_Sigc(benchmark::State& state, Shape shape) {
    const int listeners = static_cast<int>(state.range(0));
    // Sized once and never grown, because the slots refer to the elements in place. Declared
    // before the signals, it is also destroyed after them.
    std::vector<SigcSink> sinks(static_cast<std::size_t>(listeners));
    sigc::signal<void()> tick;
    sigc::signal<void(int)> hit;
    for (SigcSink& sink : sinks) {
        if (shape == Shape::None) {
            tick.connect(sigc::mem_fun(sink, &SigcSink::OnPlain));
        } else {
            hit.connect(sigc::mem_fun(sink, &SigcSink::OnValue));
        }
    }
    Stopwatch watch;
    if (shape == Shape::None) {
        for (auto _ : state) tick.emit();
    } else {
        for (auto _ : state) hit.emit(7);
    }
    Results()[{shape, listeners}].second = watch.NsPer(state);
    benchmark::DoNotOptimize(sinks.front().count);
}
BENCHMARK_CAPTURE(BM_Sigc, none, Shape::None)->Arg(1)->Arg(10);
BENCHMARK_CAPTURE(BM_Sigc, typed, Shape::Typed)->Arg(1)->Arg(10);
#endif

// Printed after the benchmarks have run (at exit).
struct Summary {
    Summary() { Results(); }  // made first, so the results outlive the summary
    ~Summary() {
        // Nothing is recorded when a filter matches no case or the cases are only listed, so no
        // table is printed.
        if (Results().empty()) return;
#ifdef __OPTIMIZE__
        const char* build = "optimised";
#else
        const char* build = "unoptimised";
#endif
        std::printf("\nTrigger cost, ns per trigger (%s build, one thread, each listener adds to a counter)\n", build);
        std::printf("%-16s %9s %14s %10s %8s\n", "shape", "listeners", "EventManager", "sigc++ 3", "ratio");
        // The map's key order sorts the rows: no payload first, then one int, each with 1 before
        // 10 listeners.
        for (const auto& [key, ns] : Results()) {
            // The sigc++ half is 0 when that library is not built in or its case did not run;
            // dashes then replace a division by zero. Otherwise 30 ns against 10 ns prints 3.0x.
            if (ns.second > 0) {
                std::printf("%-16s %9d %14.1f %10.1f %7.1fx\n", ShapeName(key.first), key.second, ns.first, ns.second,
                            ns.first / ns.second);
            } else {
                std::printf("%-16s %9d %14.1f %10s %8s\n", ShapeName(key.first), key.second, ns.first, "-", "-");
            }
        }
    }
} s_summary;

}  // namespace

// The summary appears after main returns, when static objects are destroyed.
BENCHMARK_MAIN();
