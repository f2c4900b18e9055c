#include "app/AppRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameMode.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/demo/DemoScene.h"
#include "app/gui_demo/GuiDemoScene.h"
#include "common/log/BrimlowLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/QuantileHistogram.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scene/GameScene.h"
#include "game/ui/UIController.h"
#include "graphics/GraphicsRig.h"
#include "graphics/QualityManager.h"

namespace Rooftop::App {
namespace {

constexpr double kSimulatedFrame = 1.0 / 60.0;  // the clock of a 60 fps device when not on a window

// The store in the folder the user named; null when it cannot be used, with the logged errors
// that say why in `reason`.
std::unique_ptr<Engine::KeyValueStore> OpenNamedFolder(const std::string& folder, std::string& reason) {
    std::uint32_t listener =
        Engine::Debug::AddLogListener([&reason](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) reason += (reason.empty() ? "" : "; ") + message;
        });
    std::unique_ptr<Engine::KeyValueStore> store;
    if (Engine::EnsureDirectory(folder)) {
        store = Engine::KeyValueStore::Open((std::filesystem::path(folder) / Engine::KeyValueStore::kFileName).string())
                    .Store;
    }
    Engine::Debug::RemoveLogListener(listener);
    return store;
}

// Every second of frames (by their unscaled time), one line: frames per second, the median
// frame time and the heap allocations per frame, most and median.
class FpsPrinter {
public:
    void Add(const Engine::Runtime& runtime) {
        _frameMs.Add(runtime.timings().frame);
        _allocations.Add(static_cast<double>(runtime.timings().allocations));
        _seconds += Engine::Time::unscaledDeltaTime();
        if (_seconds < 1.0) return;
        std::printf("fps %.1f  frame %.3f ms  allocations per frame %.0f (most %.0f)\n",
                    static_cast<double>(_frameMs.count()) / _seconds, _frameMs.Quantile(0.5),
                    _allocations.Quantile(0.5), _allocations.max());
        _frameMs.Clear();
        _allocations.Clear();
        _seconds = 0.0;
    }

private:
    Engine::QuantileHistogram _frameMs, _allocations;
    double _seconds = 0.0;
};

// What a run keeps while its frames go: in the browser the frame loop outlives Run's call, so the
// run's objects live on the heap. Members are destroyed in reverse order, as locals would be.
struct RunState {
    RunState(const Options& o, const Engine::RuntimeSettings& settings) : options(o), runtime(settings) {}

    Options options;
    Engine::Runtime runtime;
    std::string contentRoot;
    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::WindowInput> windowInput;
    bool onScreen = false;
    Flow::GameScene gameScene;
    std::unique_ptr<Autoplay::AutoplayRun> autoplay;
    bool captureDone = false, captureOk = false, reloadable = false;
    int frameLimit = -1;
    // Quantiles from fixed histograms: a session of any length keeps no record per frame.
    Engine::QuantileHistogram frameMs, frameAllocations;
    FpsPrinter fps;
    int exitCode = 0;

    void Record() {
        frameMs.Add(runtime.timings().frame);
        frameAllocations.Add(static_cast<double>(runtime.timings().allocations));
        if (options.printFps) fps.Add(runtime);
        if (autoplay) autoplay->AfterFrame(runtime.timings().frame, static_cast<double>(runtime.timings().allocations));
    }
    bool KeepRunning() const {
        if (captureDone || (autoplay && autoplay->Done())) return false;
        return frameLimit < 0 || frameMs.count() < static_cast<std::uint64_t>(frameLimit);
    }
    void ApplyDeveloperTools() {
        if (gameScene.Ui) gameScene.Ui->SetDeveloperTools(options.dev);
    }
    // F5 reloads the content from disk. Not under a session or a journal: its finger and its
    // listeners belong to the scene it started on, and a replay would no longer match.
    void ReloadOnF5() {
        if (!Engine::Input::GetKeyDown(Engine::KeyCode::F5)) return;
        if (reloadable) {
            ReloadGame(contentRoot, gameScene);
            ApplyDeveloperTools();
        } else
            Engine::Debug::LogWarning("Content reload: not while the autopilot, a replay or a recording runs");
    }
    // The run's report and the end of its objects; the exit code.
    int Finish() {
        std::printf("frames run: %llu\nmedian frame time: %.4f ms\nmedian allocations per frame: %.0f\n",
                    static_cast<unsigned long long>(frameMs.count()), frameMs.Quantile(0.5),
                    frameAllocations.Quantile(0.5));
        bool journalWhole = true;
        if (autoplay) {
            autoplay->PrintReport();
            journalWhole = autoplay->FinishJournal();
            autoplay.reset();  // the journal is closed and the finger gone before the scene
        }
        if (!runtime.Service<Engine::AudioSystem>().CloseCapture()) {
            std::fprintf(stderr, "rooftop: the sound track %s is incomplete\n", options.soundOut.c_str());
            return 1;
        }
        runtime.Quit();
        Engine::PlayerPrefs::SetStore(nullptr);
        // Headless runs are scripted: a save that failed is their failure too.
        const bool unsaved = store && store->LostFile();
        if (unsaved)
            std::fprintf(stderr, "rooftop: progress and settings were not saved to '%s'\n", store->Path().c_str());
        if (!options.screenshot.empty()) {
            if (!captureOk) {
                std::fprintf(stderr, "rooftop: the screenshot %s was not written\n", options.screenshot.c_str());
                return 1;
            }
            std::printf("screenshot: %s (frame %d)\n", options.screenshot.c_str(), options.atFrame);
        }
        return !journalWhole || (unsaved && !onScreen) ? 1 : 0;
    }
};

}  // namespace

int Run(const Options& options) {
    Engine::RuntimeSettings settings;
    settings.contentRoot = options.contentRoot;
    settings.seed = options.seed.value_or(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
    settings.dataDirectory = options.dataDirectory.empty() ? Engine::DefaultDataDirectory() : options.dataDirectory;
    auto state = std::make_shared<RunState>(options, settings);
    Engine::Runtime& runtime = state->runtime;
    Engine::Application::SetTargetFrameRate(60);
    Brimlow::Utils::BrimlowLog::Initialize();
    state->contentRoot = Engine::Resources::Registry().contentRoot();
    const std::string& contentRoot = state->contentRoot;

    // A journal replays with the seed, start level and level count it was recorded with.
    Autoplay::AutoplayPlan plan;
    plan.Pilot = options.autoplay;
    plan.RecordTo = options.record;
    plan.Levels = options.levels;
    plan.Seed = settings.seed;
    plan.StartLevel = options.level;
    if (!options.replay.empty()) {
        plan.Replay = Engine::InputReplay::Load(options.replay);
        if (!plan.Replay) {
            std::fprintf(stderr, "rooftop: --replay '%s' is not a readable input journal\n", options.replay.c_str());
            return 2;
        }
        const auto& meta = plan.Replay->metadata();
        auto number = [&meta](const char* key, long fallback) {
            auto it = meta.find(key);
            return it == meta.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 10);
        };
        if (!options.seed) plan.Seed = static_cast<unsigned>(number("seed", plan.Seed));
        if (options.level == 0) plan.StartLevel = static_cast<int>(std::clamp(number("level", 0), 0L, 10'000L));
        if (!options.levelsGiven) plan.Levels = static_cast<int>(std::clamp(number("levels", 1), 1L, 1000L));
        Engine::Random::InitState(plan.Seed);  // as the runtime seeds itself
    }

    if (options.checkContent) {
        const std::vector<std::string> faults = CheckGameContent(contentRoot);
        for (const std::string& line : faults) std::printf("%s\n", line.c_str());
        if (faults.empty()) std::printf("content ok: %s\n", contentRoot.c_str());
        return faults.empty() ? 0 : 1;
    }

    // Saved progress and settings; a damaged file is moved aside and the run goes on defaults.
    // A folder the user named must be usable; the default one falls back to an unsaved run.
    std::unique_ptr<Engine::KeyValueStore>& store = state->store;
    if (options.dataDirectory.empty()) {
        store = Engine::KeyValueStore::OpenInFolder(settings.dataDirectory);
    } else {
        std::string reason;
        store = OpenNamedFolder(options.dataDirectory, reason);
        if (!store) {
            std::fprintf(stderr, "rooftop: --data-dir '%s' cannot be used: %s\n", options.dataDirectory.c_str(),
                         reason.c_str());
            return 2;
        }
    }
    Engine::PlayerPrefs::SetStore(store.get());

    const bool wantsPicture = !options.headless || !options.screenshot.empty();
    std::unique_ptr<Engine::WindowInput>& windowInput = state->windowInput;
    bool& onScreen = state->onScreen;
    if (wantsPicture) {
        Engine::Renderer& renderer = runtime.Service<Engine::Renderer>();
        if (renderer.OpenWindow()) {
            windowInput =
                std::make_unique<Engine::WindowInput>(*renderer.window(), runtime.Service<Engine::InputSystem>());
            runtime.Service<Engine::DebugOverlay>();
            onScreen = !renderer.window()->offscreen();
        } else if (!options.screenshot.empty()) {
            std::fprintf(stderr, "rooftop: no window could be opened for the screenshot\n");
            return 1;
        }
    }

    Flow::GameScene& gameScene = state->gameScene;
    if (options.demo) {
        Demo::DemoOptions demo;
        demo.seed = settings.seed;
        demo.openAudioDevice = onScreen;
        if (!Demo::BuildDemoScene(demo).director) {
            std::fprintf(stderr, "rooftop: the demo scene could not be built\n");
            return 1;
        }
    } else if (options.guiDemo) {
        GuiDemo::GuiDemoOptions guiDemo;
        guiDemo.start = options.guiStart;
        if (!GuiDemo::BuildGuiDemoScene(guiDemo).Director) {
            std::fprintf(stderr, "rooftop: the GUI showcase could not be built (the errors above name the files)\n");
            return 1;
        }
    } else if (!StartGame(contentRoot, plan.StartLevel, onScreen, &gameScene)) {
        return 1;
    }
    state->ApplyDeveloperTools();
    Engine::AudioSystem& audio = runtime.Service<Engine::AudioSystem>();
    if (!options.soundOut.empty() && !audio.CaptureTo(options.soundOut)) {
        std::fprintf(stderr, "rooftop: --sound-out '%s' cannot be written\n", options.soundOut.c_str());
        return 1;
    }
    const int planLevels = plan.Levels;
    std::unique_ptr<Autoplay::AutoplayRun>& autoplay = state->autoplay;
    if (!options.demo && !options.guiDemo && (plan.Pilot || plan.Replay || !plan.RecordTo.empty())) {
        autoplay = std::make_unique<Autoplay::AutoplayRun>(gameScene, std::move(plan));
        if (!autoplay->ok()) return 1;
    }

    // The showcase keeps the engine's default level unless one is given: the quality manager would
    // pick one from a timed device score, and the interface animates less at the lowest.
    namespace Gfx = Brimlow::GameGraphics;
    if (options.quality) Gfx::QualityManager::ForceQuality(static_cast<Gfx::Quality>(*options.quality));
    // The app's own objects outlive a content reload, which takes the game's objects down.
    const std::vector<Engine::GameObject*> gameRoots = Engine::Scene::Current().roots();
    if (!options.guiDemo || options.quality) Gfx::PlaceGraphicsQuality();
    for (Engine::GameObject* root : Engine::Scene::Current().roots()) {
        if (std::find(gameRoots.begin(), gameRoots.end(), root) == gameRoots.end())
            Engine::Object::DontDestroyOnLoad(root);
    }

    if (!options.screenshot.empty()) {
        RunState* captured = state.get();
        runtime.Service<Engine::Renderer>().RequestCapture(options.screenshot, options.atFrame, [captured](bool ok) {
            captured->captureDone = true;
            captured->captureOk = ok;
        });
        // Off-screen the software rasteriser draws a portrait frame in tens of milliseconds: draw
        // only the last few frames before the picture (effects and trails settle in them).
        constexpr int kFramesDrawnBeforeTheShot = 8;
        if (!onScreen)
            runtime.Service<Engine::Renderer>().SetFirstDrawnFrame(options.atFrame - kFramesDrawnBeforeTheShot);
    }

    // With no picture wanted, nothing consumes the built frames: skip culling and batching.
    if (!wantsPicture) runtime.Service<Engine::Renderer>().SetAssemblesHeadlessFrames(false);

    // An autoplay or a replay ends with its levels; a level that never ends is cut at five minutes.
    constexpr int kFramesPerLevelAttempt = 60 * 300;
    const bool session = autoplay && autoplay->Plays();
    state->frameLimit = options.frames >= 0 ? options.frames
                        : session           ? kFramesPerLevelAttempt * planLevels
                                            : (onScreen ? -1 : 600);
    if (!options.screenshot.empty() && options.frames < 0) state->frameLimit = options.atFrame + 1;
    state->reloadable = !options.demo && !options.guiDemo && !autoplay;
    if (onScreen && options.screenshot.empty()) {
        runtime.RunRealtime(
            [state] {
                if (state->runtime.time().frameCount > 0) state->Record();
                state->ReloadOnF5();
                return state->KeepRunning();
            },
            [state] { state->exitCode = state->Finish(); });
        return state->exitCode;  // in the browser the loop has only begun: 0
    }
    while (!runtime.quitting && state->KeepRunning()) {
        runtime.Step(kSimulatedFrame);
        state->Record();
    }
    return state->Finish();
}

}  // namespace Rooftop::App
