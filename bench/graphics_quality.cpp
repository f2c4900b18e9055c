// What each graphics quality level costs and how it looks, at 1080x1920 on an off-screen window,
// with the quality manager and the image-effect stage placed as the app places them. The scene is
// the demo roof (32 figures, a drone trail, the interface) or, with --game, the game itself with
// the autopilot playing a level (4 unless --level N: zombies, barrels, blasts, the screens). The level is
// switched at run time through the manager (as the player's choice is). The levels take turns in
// short stints, each begun with a few unmeasured frames, so that a change in the machine's load
// or in the play falls on all of them; a frame is the engine step plus glFinish. Frame-rate
// targets are not waited for: the figure is the cost of a frame, not the pacing. The pictures are
// taken with the game's time stopped, so each level shows the same moment.
//   bench_graphics_quality [frames] [--screenshots folder] [--game] [--level N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "OffscreenBench.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/records/RecordRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/records/GameContent.h"
#include "game/scene/GameScene.h"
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

constexpr int kGameLevel = 4;           // 1-based, by default: a roof with barrels and armoured zombies
constexpr int kGameLeadInFrames = 900;  // the title tapped, the intro flown, the first waves in (not drawn)
constexpr int kStintFrames = 12;        // measured frames of one level before the next takes over
constexpr int kSwitchFrames = 3;        // unmeasured frames after each switch

// The game as the app builds it, at `level` (1-based), with the autopilot's finger; null when
// the content or the rig is unusable (said on stderr).
std::unique_ptr<Rooftop::Autoplay::AutoplayRun> StartGame(Rooftop::Flow::GameScene& scene, int level) {
    const std::string root = std::string(ROOFTOP_SOURCE_DIR) + "/content";
    Rooftop::Flow::GameContent content;
    if (!Rooftop::Flow::LoadGameContent(Rooftop::Flow::GameRecords(), root, content)) {
        std::fprintf(stderr, "the game's content under %s is invalid\n", root.c_str());
        return nullptr;
    }
    PlayerPrefs::SetInt(Rooftop::Flow::GameManager::LevelSave, level - 1);
    scene = Rooftop::Flow::BuildGameScene(content, Rooftop::Flow::GameSceneOptionsFor(content, root));
    if (!scene.Game) return nullptr;
    Rooftop::Autoplay::AutoplayPlan plan;
    plan.Pilot = true;
    plan.Levels = 1000;  // the pilot keeps playing for as long as the bench runs
    plan.Seed = 3;
    auto run = std::make_unique<Rooftop::Autoplay::AutoplayRun>(scene, std::move(plan));
    if (!run->ok()) return nullptr;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    bool game = false;
    int level = kGameLevel;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--game") == 0) {
            game = true;
        } else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = std::max(1, std::atoi(argv[++i]));
        } else {
            rest.push_back(argv[i]);
        }
    }
    const Bench::Args args = Bench::ParseArgs(static_cast<int>(rest.size()), rest.data(), 200, "--screenshots");
    const std::string& shots = args.path;
    Bench::PrepareOffscreen();

    Runtime runtime;
    auto store = KeyValueStore::OpenInMemory();
    PlayerPrefs::SetStore(store.get());
    Renderer& renderer = runtime.Service<Renderer>();
    if (!Bench::OpenWindow(renderer)) return 1;
    Rooftop::Flow::GameScene scene;
    std::unique_ptr<Rooftop::Autoplay::AutoplayRun> autoplay;
    std::string what;
    if (game) {
        autoplay = StartGame(scene, level);
        if (!autoplay) return 1;
        what = "the game at level " + std::to_string(level) + ", the autopilot playing";
    } else {
        Rooftop::Demo::DemoOptions demo;
        demo.seed = 3;
        demo.figureCount = Rooftop::Demo::DemoOptions::kMaxFigures;
        if (!Rooftop::Demo::BuildDemoScene(demo).director) return 1;
        what = "the demo scene with " + std::to_string(demo.figureCount) + " figures";
    }
    Gfx::QualityManager* manager = Gfx::PlaceGraphicsQuality();
    manager->DeviceScore = [] { return 50.0; };

    const double dt = 1.0 / 60.0;
    auto step = [&] {
        runtime.Step(dt);
        renderer.Finish();
        if (autoplay) autoplay->AfterFrame(runtime.timings().frame, 0.0);
    };
    const int leadIn = game ? kGameLeadInFrames : 1;  // the manager starts itself at the first
    renderer.SetFirstDrawnFrame(Time::frameCount() + leadIn);
    for (int i = 0; i < leadIn; ++i) step();
    std::printf("graphics quality bench: %dx%d, %d measured frames a level, %s\n", Screen::width(), Screen::height(),
                args.frames, what.c_str());
    std::printf("%-7s %-10s %-4s %-5s %-7s %-14s %-10s %9s %9s %9s %6s %9s %9s\n", "level", "3D view", "MSAA", "post",
                "shadows", "particle share", "fps target", "median ms", "p90 ms", "render ms", "draws", "triangles",
                "particles");
    const Gfx::Quality levels[] = {Gfx::Quality::Low, Gfx::Quality::Medium, Gfx::Quality::High, Gfx::Quality::Ultra};
    struct Figures {
        std::vector<double> frameMs, renderMs, draws, triangles, particles;
    };
    Figures figures[4];
    const int stints = std::max(1, args.frames / kStintFrames);
    for (int stint = 0; stint < stints; ++stint) {
        for (int l = 0; l < 4; ++l) {
            manager->SetQuality(levels[l]);
            for (int i = 0; i < kSwitchFrames; ++i) step();
            for (int i = 0; i < kStintFrames; ++i) {
                const double start = Now();
                step();
                Figures& f = figures[l];
                f.frameMs.push_back(Now() - start);
                f.renderMs.push_back(runtime.timings().render);
                const RenderStats& stats = renderer.stats();
                f.draws.push_back(stats.drawCalls);
                f.triangles.push_back(static_cast<double>(stats.triangles));
                f.particles.push_back(stats.particles);
            }
        }
    }
    for (int l = 0; l < 4; ++l) {
        const Gfx::Quality q = levels[l];
        manager->SetQuality(q);
        const Gfx::GraphicsSettings::Data& s = *manager->Settings()->CurrentSettings();
        const PixelSize view = RenderTexture::DownsampledSize(Screen::width(), Screen::height(),
                                                              Gfx::GraphicsSettings::Divisor(s.GeneralDownsample));
        const Figures& f = figures[l];
        std::printf("%-7s %4dx%-5d %-4d %-5s %-7s %-14.2f %-10d %9.3f %9.3f %9.3f %6.0f %9.0f %9.0f\n",
                    Gfx::QualityName(q).c_str(), view.width, view.height,
                    Gfx::GraphicsSettings::Samples(s.GeneralAntiAliasing), s.PostProcessEnabled ? "on" : "off",
                    QualitySettings::shadows() ? "on" : "off", QualitySettings::particleDetail(),
                    Application::targetFrameRate(), Percentile(f.frameMs, 0.5), Percentile(f.frameMs, 0.9),
                    Percentile(f.renderMs, 0.5), Percentile(f.draws, 0.5), Percentile(f.triangles, 0.5),
                    Percentile(f.particles, 0.5));
    }
    if (!shots.empty()) {
        Time::SetTimeScale(0.0f);
        for (Gfx::Quality q : levels) {
            manager->SetQuality(q);
            step();
            renderer.RequestCapture(shots + "/quality-" + (game ? "game-" : "") + Gfx::QualityName(q) + ".png",
                                    Time::frameCount() + 1);
            step();
        }
        Time::SetTimeScale(1.0f);
    }
    autoplay.reset();  // the finger goes before the scene
    PlayerPrefs::SetStore(nullptr);
    return 0;
}
