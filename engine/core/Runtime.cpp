/*
 * Advances the engine one frame at a time and gives the rest of the program its clocks. Step
 * updates the time state, runs the fixed steps that have come due, then calls the scene's passes,
 * the stage hooks and the waiting routines in a set order. RunFrames feeds Step a given time,
 * while RunRealtime feeds it wall-clock time. The Time and Application functions at the end read
 * and write the state of the current Runtime, so they need one to be running.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClockDue.h"
#include "engine/core/Random.h"

namespace Engine {
namespace {

// Set by the constructor and cleared as the destructor's last act, so hooks and services torn down
// there can still reach the runtime.
Runtime* s_current = nullptr;

// A steady clock does not jump when the system time is changed. Only differences between two
// readings mean anything.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Times a block into a FrameTimings field, in milliseconds.
struct ScopedTimer {
    double& target;
    double start = NowSeconds();
    // Adds to the field, so blocks can share one; Step zeroes the timings first.
    ~ScopedTimer() { target += (NowSeconds() - start) * 1000.0; }
};

}  // namespace

Runtime::Runtime(RuntimeSettings settings) : _settings(std::move(settings)) {
    if (s_current) {
        std::fprintf(stderr, "[Error] A second Runtime was made while one is running\n");
        std::abort();
    }
    s_current = this;
    // The parameter was moved from above, so settings must be read from the member.
    persistentDataPath = _settings.dataDirectory;
    Random::InitState(_settings.seed);
    _scene = std::make_unique<Scene>();
}

// The order matters: behaviours hear of the quit while the scene is whole, routines stop before
// their owners go, and services outlive the components that may use them.
Runtime::~Runtime() {
    Quit();
    _routines.StopEverything();
    _scene->DestroyAll();
    _scene.reset();
    while (!_services.empty()) _services.pop_back();
    // Catches routines that destroy hooks or service destructors started after the first call.
    _routines.StopEverything();
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current) {
        std::fprintf(stderr, "[Error] Engine used with no Runtime running\n");
        std::abort();
    }
    return *s_current;
}

bool Runtime::HasCurrent() {
    return s_current != nullptr;
}

Runtime::HookId Runtime::AddHook(FrameStage stage, std::function<void()> fn) {
    HookId id = _nextHookId++;
    _hooks[static_cast<int>(stage)].push_back(Hook{id, stage, std::move(fn)});
    return id;
}

// Ids are unique across stages, so every list is searched. An unknown id changes nothing.
void Runtime::RemoveHook(HookId id) {
    for (auto& list : _hooks) {
        for (auto& h : list) {
            if (h.id == id) h.fn = nullptr;  // dropped by RunStage, which may be iterating now
        }
    }
}

void Runtime::RunStage(FrameStage stage) {
    auto& list = _hooks[static_cast<int>(stage)];
    bool holes = false;
    // Hooks added meanwhile go to the end and wait for the next frame.
    const std::size_t count = list.size();
    // Walks by index because a hook may call AddHook, which can reallocate this vector.
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].fn) {
            std::function<void()> fn = list[i].fn;  // the hook may remove itself
            fn();
        } else {
            holes = true;
        }
    }
    if (holes) list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.fn; }), list.end());
}

// Lends the fixed step to deltaTime while the step runs, then puts the frame's own values back for
// Update.
void Runtime::FixedStep() {
    _time.inFixedStep = true;
    float frameDelta = _time.deltaTime;
    double frameSeconds = _time.deltaSeconds;
    _time.deltaTime = _time.fixedDeltaTime;
    _time.deltaSeconds = _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    _scene->RunStarts();  // Start comes before a behaviour's first FixedUpdate as well
    _scene->RunFixedUpdates();
    RunStage(FrameStage::PhysicsSimulate);
    RunStage(FrameStage::PhysicsEvents);
    // Counted before the routines resume, so they already see this step as completed.
    ++_time.fixedStepsCompleted;
    _routines.Resume(RoutinePhase::FixedStep);
    _time.deltaTime = frameDelta;
    _time.deltaSeconds = frameSeconds;
    _time.inFixedStep = false;
}

void Runtime::Step(double unscaledSeconds) {
    double frameStart = NowSeconds();
    const std::uint64_t allocationsAtStart = AllocationCounter::Count();
    _timings = FrameTimings{};
    TimeState& t = _time;
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    ++t.frameCount;
    t.unscaledDeltaSeconds = unscaledSeconds;
    t.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    t.unscaledTime += unscaledSeconds;
    t.realtimeSinceStartup += unscaledSeconds;
    // With timeScale 2 and maximumDeltaTime 0.3, a frame of 0.25 s asks for 0.5 s and gets 0.3,
    // while unscaledTime still advances by 0.25.
    double scaled = std::min(unscaledSeconds * t.timeScale, static_cast<double>(t.maximumDeltaTime));
    t.deltaSeconds = scaled;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    // The first frame seeds the average. Later, 0.010 followed by a frame of 0.020 gives 0.012.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;

    RunStage(FrameStage::FrameStart);
    RunStage(FrameStage::WindowEvents);
    RunStage(FrameStage::PlatformCallbacks);
    RunStage(FrameStage::InputSnapshot);
    RunStage(FrameStage::UiInput);

    {
        ScopedTimer timer{_timings.physics};
        // The remainder carries over: 0.05 s at a step of 0.02 runs two steps and leaves 0.01 for
        // the next frame.
        _fixedAccumulator += scaled;
        const double step = t.fixedDeltaTime;
        // Accumulated binary fractions must not drop a step.
        while (step > 0.0 && ClockReached(_fixedAccumulator, step)) {
            _fixedAccumulator -= step;
            FixedStep();
        }
        // A step accepted slightly early can leave a tiny negative remainder.
        if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
    }

    // Needed again after the fixed steps: a frame may have had none, or a step may have created
    // behaviours.
    _scene->RunStarts();
    _scene->RunUpdates();
    _routines.Resume(RoutinePhase::Frame);
    RunStage(FrameStage::Timers);
    RunStage(FrameStage::Tasks);
    {
        ScopedTimer timer{_timings.navigation};
        RunStage(FrameStage::Navigation);
    }
    {
        ScopedTimer timer{_timings.animation};
        RunStage(FrameStage::Animation);
        RunStage(FrameStage::Timeline);
    }
    _scene->RunLateUpdates();
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Effects);
    RunStage(FrameStage::UiLayout);
    RunStage(FrameStage::UiSubmit);
    {
        ScopedTimer timer{_timings.render};
        RunStage(FrameStage::Render);
    }
    _routines.Resume(RoutinePhase::EndOfFrame);
    RunStage(FrameStage::EndOfFrame);
    RunStage(FrameStage::FrameEnd);
    // Destroys come last, so objects queued during the frame stay valid through rendering and the
    // end-of-frame hooks.
    _scene->FlushDestroys(t.time);
    _timings.frame = (NowSeconds() - frameStart) * 1000.0;
    _timings.allocations = AllocationCounter::Count() - allocationsAtStart;
}

void Runtime::RunFrames(int frames, double unscaledSeconds) {
    for (int i = 0; i < frames && !quitting; ++i) Step(unscaledSeconds);
}

#ifdef __EMSCRIPTEN__
namespace {

// The browser's frame loop: one call per display refresh, frames skipped to hold a lower target.
struct BrowserLoop {
    Runtime* runtime;
    std::function<bool()> keepRunning;
    std::function<void()> onEnd;
    double last;

    static void Frame(void* arg) {
        auto* loop = static_cast<BrowserLoop*>(arg);
        Runtime& runtime = *loop->runtime;
        const double now = NowSeconds();
        // At a target of 60 the limit is 12.5 ms: a 120 Hz display skips the refresh at 8.3 ms and
        // runs the one at 16.7. A skip leaves `last` alone, so no time is lost.
        const int target = runtime.targetFrameRate;
        // A refresh comes a little early or late: a quarter of the target interval of slack.
        if (target > 0 && now - loop->last < 0.75 / target) return;
        if (runtime.quitting || (loop->keepRunning && !loop->keepRunning())) {
            emscripten_cancel_main_loop();
            // Moved out because the loop is deleted before the callback runs. Nothing here touches
            // the loop or the runtime afterwards.
            std::function<void()> onEnd = std::move(loop->onEnd);
            delete loop;
            if (onEnd) onEnd();
            return;
        }
        runtime.Step(now - loop->last);
        loop->last = now;
    }
};

}  // namespace
#endif

void Runtime::RunRealtime(std::function<bool()> keepRunning, std::function<void()> onEnd) {
#ifdef __EMSCRIPTEN__
    auto* loop = new BrowserLoop{this, std::move(keepRunning), std::move(onEnd), NowSeconds()};
    // A rate of 0 follows the browser's display refresh, and the last 0 makes this call return at
    // once. Frame deletes the loop when it ends.
    emscripten_set_main_loop_arg(&BrowserLoop::Frame, loop, 0, 0);
#else
    double last = NowSeconds();
    while (!quitting) {
        if (keepRunning && !keepRunning()) break;
        double frameStart = NowSeconds();
        Step(frameStart - last);
        last = frameStart;
        if (targetFrameRate > 0) {
            // Measured from the frame's start, so work counts: at 60 fps, 10 ms of work leaves
            // about 6.7 ms of sleep.
            double frameEnd = frameStart + 1.0 / targetFrameRate;
            double wait = frameEnd - NowSeconds();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    if (onEnd) onEnd();
#endif
}

// `quitting` may already have been set by Application::Quit, so a separate flag makes sure the
// hook goes out once.
void Runtime::Quit() {
    quitting = true;
    if (_quitSent) return;
    _quitSent = true;
    _scene->ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---- Time and Application facades --------------------------------------------------------

namespace {
TimeState& T() {
    return Runtime::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return T().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    // Inside a fixed step the answer is the fixed clock, so code shared by Update and FixedUpdate
    // gets the clock of its caller.
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtimeSinceStartup);
}
double Time::fixedTimeAsDouble() {
    return T().fixedTime;
}
std::int64_t Time::frameCount() {
    return T().frameCount;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero pauses scaled time, and with it new fixed steps; negative scales count as zero.
    T().timeScale = std::max(0.0f, scale);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor bounds the work of a frame: 0.1 s of scaled time makes at most about 1000 steps.
    T().fixedDeltaTime = std::max(0.0001f, seconds);
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

int Application::targetFrameRate() {
    return Runtime::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero or less means no limit.
    Runtime::Current().targetFrameRate = fps;
}
// Only raises the flag: the current frame finishes, and OnApplicationQuit goes out when
// Runtime::Quit runs, at the latest in the destructor.
void Application::Quit() {
    Runtime::Current().quitting = true;
}
bool Application::isQuitting() {
    return Runtime::Current().quitting;
}
const std::string& Application::persistentDataPath() {
    return Runtime::Current().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    Runtime::Current().persistentDataPath = std::move(path);
}

}  // namespace Engine
