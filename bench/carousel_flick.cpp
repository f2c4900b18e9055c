// A flick through the carousel showcase's list of 10,000 records: the frame cost and the heap
// allocations per frame while the list coasts and recycles its items, against the same page
// standing still. Conditions: headless, 1080 x 1920 screen, dt = 1/64 s, the whole showcase
// page built (the list, a grid, a looped strip, a chat and a ring); the list is flicked at
// 8000 units/s again whenever it slows below 1500 units/s, until it has passed 9,000 records.
// Warm means every item has shown a label as long as any it shows later: an item's text and
// mesh buffers grow once when its labels first reach 4 characters (record 100) and 5 (1,000),
// so the warm-up runs the flick to record 1,100.
// Prints its figures (no Google Benchmark loop: a flick has a start and an end).

#include <chrono>
#include <cstdio>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "gui/carousels/CarouselShowcase.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Brimlow::Gui::Carousels;

struct Figures {
    int frames = 0;
    double microsecondsPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
    std::uint64_t allocations = 0;
};

template <class Step>
Figures Measure(Engine::Runtime& runtime, int maxFrames, Step step) {
    Figures f;
    std::uint64_t allocations = Engine::AllocationCounter::Count();
    auto start = Clock::now();
    while (f.frames < maxFrames && step()) {
        runtime.Step(1.0 / 64.0);
        ++f.frames;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.microsecondsPerFrame = f.frames ? seconds * 1e6 / f.frames : 0.0;
    f.allocations = Engine::AllocationCounter::Count() - allocations;
    f.allocationsPerFrame = f.frames ? static_cast<double>(f.allocations) / f.frames : 0.0;
    return f;
}

}  // namespace

int main() {
    Engine::Runtime runtime;
    Engine::Screen::SetResolution(1080, 1920);
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    Engine::Canvas::ForceUpdateCanvases();
    CarouselShowcase* page = BuildCarouselShowcase(static_cast<Engine::RectTransform*>(canvasObject->transform()));
    for (int k = 0; k < 8; ++k) runtime.Step(1.0 / 64.0);

    Figures still = Measure(runtime, 256, [] { return true; });

    CarouselVerticalScroller* list = page->ListScroller();
    auto flickTo = [&](int record) {
        return [&, record] {
            if (list->Velocity().y < 1500.0f) list->SetVelocity({0.0f, 8000.0f});
            return page->List()->GetFirstIndex().value_or(0) < record;
        };
    };
    // Warm-up: the flick until every buffer has its working size (see above).
    Figures warm = Measure(runtime, 100000, flickTo(1100));
    int startRecord = page->List()->GetFirstIndex().value_or(0);
    Figures flicking = Measure(runtime, 100000, flickTo(9000));
    int endRecord = page->List()->GetFirstIndex().value_or(0);

    std::printf("bench_carousel_flick: the showcase page, headless, 1080x1920, dt 1/64 s\n");
    std::printf("items made for the long list: %zu in use + %zu extra (10,000 records)\n", page->List()->ItemCount(),
                page->List()->ExtraItemCount());
    std::printf("page standing still : %8.1f us/frame  %6.2f allocations/frame  (%d frames)\n",
                still.microsecondsPerFrame, still.allocationsPerFrame, still.frames);
    std::printf(
        "flick, warm-up      : %8.1f us/frame  %6.2f allocations/frame  (%d frames to record 1100, %llu allocations)\n",
        warm.microsecondsPerFrame, warm.allocationsPerFrame, warm.frames,
        static_cast<unsigned long long>(warm.allocations));
    std::printf(
        "flick, warm         : %8.1f us/frame  %6.2f allocations/frame  (%d frames, records %d -> %d, %.1f "
        "records/frame, "
        "%llu allocations)\n",
        flicking.microsecondsPerFrame, flicking.allocationsPerFrame, flicking.frames, startRecord, endRecord,
        flicking.frames ? static_cast<double>(endRecord - startRecord) / flicking.frames : 0.0,
        static_cast<unsigned long long>(flicking.allocations));
    return 0;
}
