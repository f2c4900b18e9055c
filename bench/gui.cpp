// The GUI framework's costs, headless. Opening and closing one dialog (GuiManager::Show +
// Close without animation) from a kept instance (the factory's reuse, a warm pool of one) and
// from its template (a clone per open, destroyed at the frame's end; one frame is stepped every
// 64 calls and timed with them); both include the modal blocker, cloned and destroyed with each
// dialog, and the "Show GUI" / "Close GUI" log lines; and the frame cost of a
// stack of windows: one whole headless frame (the static canvas's tracking, the back key, the
// controllers, the UI canvas pass) with 0 and with 20 dialogs open. allocs_per_op counts heap
// allocations per iteration.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "gui/manager/GuiRoot.h"
#include "gui/templates/ControllerFields.h"
#include "gui/templates/GuiTemplateReader.h"

namespace {

class BenchDialog : public Brimlow::Gui::Controllers::GuiController {
public:
    BenchDialog() = default;
    BenchDialog(const BenchDialog&) = default;
};

struct AllocationCount {
    std::uint64_t start = Engine::AllocationCounter::Count();
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_op"] = static_cast<double>(Engine::AllocationCounter::Count() - start) /
                                          static_cast<double>(std::max<long>(1, state.iterations()));
    }
};

// A dialog like the showcase's: a panel, a title, three rows and two buttons.
std::string DialogJson(bool keep) {
    std::string rows;
    for (int i = 0; i < 3; ++i) {
        rows +=
            std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
            R"(", "rect": {"size": [700, 100]}, "image": {"color": [1, 1, 1, 1]}, "children": [{"name": "Label", "text": {"value": "Row"}}]})";
    }
    return std::string(
               R"({"children": [{"name": "Panel", "rect": {"size": [860, 760]}, "image": {"color": [0.6, 0.4, 0.1, 1]}, "children": [)") +
           R"({"name": "Title", "text": {"value": "Shop", "size": 60}},)" + rows +
           R"(, {"name": "Close", "image": {}, "button": {}}, {"name": "More", "image": {}, "button": {}}]}],)" +
           R"( "components": [{"class": "BenchDialog", "animation": "None", "keepWhenClosed": )" +
           (keep ? "true" : "false") + "}]}";
}

struct GuiBench {
    Engine::Runtime runtime;
    Brimlow::Gui::Manager::GuiManager* manager = nullptr;
    explicit GuiBench(bool keep) {
        Brimlow::Gui::Templates::RegisterController<BenchDialog>("BenchDialog");
        Brimlow::Gui::Templates::GuiTemplateReader::Build("Gui/BenchDialog", DialogJson(keep), "bench");
        Brimlow::Gui::Templates::GuiTemplateReader::Build(
            "Gui/Modal", R"({"image": {"color": [0, 0, 0, 0.5]}, "button": {}, "components": [{"class": "Modal"}]})",
            "bench");
        manager = Brimlow::Gui::Manager::GuiRoot::Build().Manager.Get();
        runtime.RunFrames(2, 1.0 / 60.0);
    }
};

void OpenClose(benchmark::State& state, bool keep) {
    GuiBench bench(keep);
    // Warm: the first open clones the template (and keeps it when asked).
    bench.manager->Close(bench.manager->Show<BenchDialog>(Brimlow::Gui::Controllers::DisplayMode::Dialog), false);
    bench.runtime.RunFrames(1, 1.0 / 60.0);
    AllocationCount allocations;
    int sinceFrame = 0;
    for (auto _ : state) {
        auto* dialog = bench.manager->Show<BenchDialog>(Brimlow::Gui::Controllers::DisplayMode::Dialog);
        bench.manager->Close(dialog, false);
        if (++sinceFrame == 64) {  // the deferred destroys of the cloned windows run (and are timed) here
            bench.runtime.RunFrames(1, 1.0 / 60.0);
            sinceFrame = 0;
        }
    }
    allocations.Report(state);
}

void BM_GuiOpenCloseKeptWindow(benchmark::State& state) {
    OpenClose(state, true);
}
void BM_GuiOpenCloseFromTemplate(benchmark::State& state) {
    OpenClose(state, false);
}
BENCHMARK(BM_GuiOpenCloseKeptWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuiOpenCloseFromTemplate)->Unit(benchmark::kMicrosecond);

void BM_GuiFrameWithStack(benchmark::State& state) {
    GuiBench bench(false);
    for (int i = 0; i < state.range(0); ++i)
        bench.manager->Show<BenchDialog>(Brimlow::Gui::Controllers::DisplayMode::Dialog);
    bench.runtime.RunFrames(10, 1.0 / 60.0);
    AllocationCount allocations;
    for (auto _ : state) bench.runtime.RunFrames(1, 1.0 / 60.0);
    allocations.Report(state);
    state.counters["windows"] = static_cast<double>(bench.manager->Stack().size());
}
BENCHMARK(BM_GuiFrameWithStack)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
