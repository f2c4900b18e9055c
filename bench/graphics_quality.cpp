// What each graphics quality level costs: the demo roof scene (32 figures, blob shadows, a
// drone trail, the interface) at 1080x1920 on an off-screen window, with the quality manager and
// the image-effect stage placed as the app places them. The level is switched at run time
// through the manager (as the player's choice is). The levels take turns, in kRounds rounds of
// warm-up and measured frames, so that a change in the machine's load falls on all of them; a
// frame is the engine step plus glFinish. Frame-rate targets are not waited
// for: the figure is the cost of a frame, not the pacing.
//   bench_graphics_quality [frames] [--screenshots folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/demo/DemoScene.h"
#include "OffscreenBench.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "graphics/GraphicsRig.h"
#include "graphics/QualityManager.h"

using namespace Engine;
namespace Gfx = Brimlow::GameGraphics;

namespace {

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const Bench::Args args = Bench::ParseArgs(argc, argv, 200, "--screenshots");
    const int frames = args.frames;
    const std::string& shots = args.path;
    Bench::PrepareOffscreen();

    Runtime runtime;
    auto store = KeyValueStore::OpenInMemory();
    PlayerPrefs::SetStore(store.get());
    Renderer& renderer = runtime.Service<Renderer>();
    if (!Bench::OpenWindow(renderer)) return 1;
    Rooftop::Demo::DemoOptions demo;
    demo.seed = 3;
    demo.figureCount = Rooftop::Demo::DemoOptions::kMaxFigures;
    if (!Rooftop::Demo::BuildDemoScene(demo).director) return 1;
    Gfx::QualityManager* manager = Gfx::PlaceGraphicsQuality();
    manager->DeviceScore = [] { return 50.0; };

    const double dt = 1.0 / 60.0;
    auto step = [&] {
        runtime.Step(dt);
        renderer.Finish();
    };
    step();  // the manager starts itself
    std::printf("graphics quality bench: %dx%d, %d measured frames a level, demo scene with %d figures\n",
                Screen::width(), Screen::height(), frames, demo.figureCount);
    std::printf("%-7s %-10s %-4s %-5s %-7s %-8s %-9s %9s %9s %9s %6s %9s\n", "level", "3D view", "MSAA", "post",
                "shadows", "particles", "fps target", "median ms", "p90 ms", "render ms", "draws", "triangles");
    const Gfx::Quality levels[] = {Gfx::Quality::Low, Gfx::Quality::Medium, Gfx::Quality::High, Gfx::Quality::Ultra};
    constexpr int kRounds = 5;
    std::vector<double> frameMs[4], renderMs[4];
    for (int round = 0; round < kRounds; ++round) {
        for (int l = 0; l < 4; ++l) {
            manager->SetQuality(levels[l]);
            for (int i = 0; i < 10; ++i) step();
            for (int i = 0; i < std::max(1, frames / kRounds); ++i) {
                const double start = Now();
                step();
                frameMs[l].push_back(Now() - start);
                renderMs[l].push_back(runtime.timings().render);
            }
        }
    }
    for (int l = 0; l < 4; ++l) {
        const Gfx::Quality q = levels[l];
        manager->SetQuality(q);
        step();
        const Gfx::GraphicsSettings::Data& s = *manager->Settings()->CurrentSettings();
        const PixelSize view = RenderTexture::DownsampledSize(
            Screen::width(), Screen::height(), Gfx::GraphicsSettings::Divisor(s.GeneralDownsample));
        const RenderStats& stats = renderer.stats();
        std::printf("%-7s %4dx%-5d %-4d %-5s %-7s %-8.2f %-9d %9.3f %9.3f %9.3f %6d %9lld\n",
                    Gfx::QualityName(q).c_str(), view.width, view.height, Gfx::GraphicsSettings::Samples(s.GeneralAntiAliasing),
                    s.PostProcessEnabled ? "on" : "off", QualitySettings::shadows() ? "on" : "off",
                    QualitySettings::particleDetail(), Application::targetFrameRate(), Percentile(frameMs[l], 0.5),
                    Percentile(frameMs[l], 0.9), Percentile(renderMs[l], 0.5), stats.drawCalls,
                    static_cast<long long>(stats.triangles));
        if (!shots.empty()) {
            const std::string path = shots + "/quality-" + Gfx::QualityName(q) + ".png";
            renderer.RequestCapture(path, Time::frameCount() + 1);
            step();
        }
    }
    PlayerPrefs::SetStore(nullptr);
    return 0;
}
