/*
 * Runs the engine for a fixed number of simulated frames with no window and prints the median
 * frame time. The preference store is attached before the first step and detached after the engine
 * has quit.
 */
#include "app/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/log/BrimlowLog.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace Rooftop::App {

int RunHeadless(const Options& options) {
    Engine::RuntimeSettings settings;
    // The mask keeps the clock's low 31 bits; pass a seed to repeat a run.
    settings.seed = options.seed.value_or(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
    settings.dataDirectory = options.dataDirectory.empty() ? Engine::DefaultDataDirectory() : options.dataDirectory;
    Engine::Runtime runtime(settings);
    Engine::Application::SetTargetFrameRate(60);
    Brimlow::Utils::BrimlowLog::Initialize();

    // Saved progress and settings; a damaged file is moved aside and the run goes on defaults.
    std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::OpenInFolder(settings.dataDirectory);
    // PlayerPrefs gets a plain pointer while `store` keeps ownership, so it must be cleared before
    // this function returns.
    Engine::PlayerPrefs::SetStore(store.get());

    const int frames = options.frames >= 0 ? options.frames : 600;
    const double dt = 1.0 / 60.0;  // the simulated clock of a 60 fps device
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames && !runtime.quitting; ++i) {
        runtime.Step(dt);
        frameMs.push_back(runtime.timings().frame);
    }
    double median = 0.0;
    if (!frameMs.empty()) {
        // Only the middle element needs its sorted place. With an even count it is the upper of
        // the two: index 2 of 4.
        std::nth_element(frameMs.begin(), frameMs.begin() + frameMs.size() / 2, frameMs.end());
        median = frameMs[frameMs.size() / 2];
    }
    std::printf("frames run: %zu\nmedian frame time: %.4f ms\n", frameMs.size(), median);
    runtime.Quit();
    Engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}

}  // namespace Rooftop::App
