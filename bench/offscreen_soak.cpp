// The demo scene drawn off-screen (SDL's offscreen video driver, the OpenGL backend) for a long
// run: the process's resident memory at frame 300 against frame 3000 (flat means within 5 %),
// with the readings in between. Frame time 1/60 s, fixed seed.
//   bench_offscreen_soak [frames]

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/debug/ProcessMemory.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

double MiB(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(300, std::atoi(argv[1])) : 3000;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Debug::SetEchoToStderr(false);
    RuntimeSettings settings;
    settings.seed = 4;
    Runtime runtime(settings);
    WindowSettings window;
    window.vsync = false;
    if (!runtime.Service<Renderer>().OpenWindow(window)) {
        std::fprintf(stderr, "no off-screen OpenGL window could be opened\n");
        return 1;
    }
    Rooftop::Demo::DemoOptions options;
    options.seed = 4;
    if (!Rooftop::Demo::BuildDemoScene(options).director) return 1;

    std::printf("Demo off-screen, %d frames of 1/60 s; resident memory (MiB):\n", frames);
    std::size_t at300 = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        runtime.Step(1.0 / 60.0);
        if (frame == 30 || frame % 300 == 0) {
            const std::size_t resident = ProcessMemory::ResidentBytes();
            if (frame == 300) at300 = resident;
            std::printf("  frame %5d  %8.1f\n", frame, MiB(resident));
        }
    }
    const std::size_t last = ProcessMemory::ResidentBytes();
    const double growth = at300 > 0 ? (static_cast<double>(last) / static_cast<double>(at300) - 1.0) * 100.0 : 0.0;
    std::printf("frame %d against frame 300: %+.1f %% (%+.1f MiB)\n", frames, growth, MiB(last) - MiB(at300));
    return 0;
}
