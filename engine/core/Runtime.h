#pragma once
// The running engine: the scene, the clocks, the routines, the engine services (physics,
// navigation, audio... each created on first use) and the frame loop that drives them all.
// Exactly one Runtime is current at a time (tests make one per test).
//
// Systems hook a stage of the frame (FrameStage below); within a stage hooks run in the order
// they were added, and no engine stage holds more than one engine service, so no result depends
// on which service was made first. Systems read the frame's time from `Runtime::time()`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

// One frame, top to bottom. The clocks advance first (scaled dt = dt x timeScale, capped at
// maximumDeltaTime); the lines without a stage are the scene's own calls.
enum class FrameStage {
    FrameStart,         // the debug overlay's frame timer starts
    WindowEvents,       // the platform's events are pumped (window, quit, resize, touches, keys)
    PlatformCallbacks,  // HTTP and social-network answers land
    InputSnapshot,      // this frame's touches, keys and text are fixed
    UiInput,            // pointer events reach the UI from the snapshot
    // fixed steps while the scaled accumulator holds fixedDeltaTime, each:
    //   Start of new behaviours, FixedUpdate,
    PhysicsSimulate,  //   the physics world steps
    PhysicsEvents,    //   trigger and collision news; then routines waiting for the physics step
    // Start of new behaviours, then Update, in creation order
    // routines waiting for a frame, seconds or a condition
    Timers,      // reactive timers and per-frame streams
    Tasks,       // async tasks' timers and continuations
    Navigation,  // obstacles carved, crowd agents moved
    Animation,   // animators and animations advance
    Timeline,    // playable directors advance
    // LateUpdate
    Tweens,    // live tweens advance
    Effects,   // particles, trails, impulses
    UiLayout,  // dirty canvases rebuilt
    UiSubmit,  // the UI's draw lists handed to the renderer
    Render,    // the frame drawn, overlays last
    // end-of-frame routines
    EndOfFrame,  // the audio device fed
    FrameEnd,    // the debug overlay's frame timer stops
    // deferred destroys
};
constexpr int kFrameStageCount = static_cast<int>(FrameStage::FrameEnd) + 1;

struct RuntimeSettings {
    std::uint32_t seed = 0;     // seed of the one random source
    std::string contentRoot;    // folder of content/ text resources; empty: the installed one (Resources.h)
    std::string dataDirectory;  // Application::persistentDataPath
};

// Milliseconds spent in the parts of the last frame (for the debug overlay and benchmarks), and
// the heap allocations the frame made (all threads; see AllocationCounter).
struct FrameTimings {
    double frame = 0, physics = 0, navigation = 0, animation = 0, render = 0;
    std::uint64_t allocations = 0;
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Scene& scene() { return *_scene; }
    TimeState& time() { return _time; }
    RoutineScheduler& routines() { return _routines; }
    const RuntimeSettings& settings() const { return _settings; }
    const FrameTimings& timings() const { return _timings; }

    using HookId = std::uint32_t;
    // Adds a system call at a stage of the frame, after the stage's earlier hooks; added while its
    // stage runs, it runs from the next frame on.
    HookId AddHook(FrameStage stage, std::function<void()> fn);
    void RemoveHook(HookId id);

    // The engine service of type T, made on first use (from `Runtime&` if it takes one) and
    // destroyed after the scene, in reverse order of creation. FindService never makes one.
    // These, and the free Service<T>() / FindService<T>() below for the current runtime, are the
    // one way to reach a service: services declare no static accessors of their own.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // One frame with `unscaledSeconds` of real time (the headless runner injects it).
    void Step(double unscaledSeconds);
    void RunFrames(int frames, double unscaledSeconds);
    // Frames on the wall clock until Application::Quit or `keepRunning` answers false, holding
    // Application::targetFrameRate when one is set; then `onEnd` runs. Natively this blocks,
    // sleeping between frames. In the browser a blocking loop would starve the page (no drawing,
    // no input): it returns at once and the browser calls each frame on its display refresh, so
    // what the callbacks use must outlive the call.
    void RunRealtime(std::function<bool()> keepRunning = {}, std::function<void()> onEnd = {});
    // OnApplicationQuit to every behaviour; the scene stays until destruction.
    void Quit();

    // Application state.
    int targetFrameRate = -1;
    bool quitting = false;
    std::string persistentDataPath;

private:
    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> fn;
    };
    struct ServiceHolder {
        virtual ~ServiceHolder() = default;
        std::type_index type = typeid(void);
        void* object = nullptr;
    };
    template <class T>
    struct ServiceOf final : ServiceHolder {
        template <class... A>
        explicit ServiceOf(A&&... args) : value(std::forward<A>(args)...) {}
        T value;
    };
    void RunStage(FrameStage stage);
    void FixedStep();

    RuntimeSettings _settings;
    TimeState _time;
    RoutineScheduler _routines{_time};
    std::unique_ptr<Scene> _scene;
    std::vector<std::unique_ptr<ServiceHolder>> _services;
    std::vector<Hook> _hooks[kFrameStageCount];
    HookId _nextHookId = 1;
    double _fixedAccumulator = 0.0;
    bool _quitSent = false;
    FrameTimings _timings;
};

template <class T>
T* Runtime::FindService() const {
    for (const auto& s : _services) {
        if (s->type == std::type_index(typeid(T))) return static_cast<T*>(s->object);
    }
    return nullptr;
}

template <class T>
T& Runtime::Service() {
    if (T* existing = FindService<T>()) return *existing;
    std::unique_ptr<ServiceOf<T>> holder;
    if constexpr (std::is_constructible_v<T, Runtime&>) {
        holder = std::make_unique<ServiceOf<T>>(*this);
    } else {
        holder = std::make_unique<ServiceOf<T>>();
    }
    holder->type = typeid(T);
    holder->object = &holder->value;
    T& ref = holder->value;
    _services.push_back(std::move(holder));
    return ref;
}

// The current runtime's service of type T, made on first use (a runtime must be running).
template <class T>
T& Service() {
    return Runtime::Current().Service<T>();
}

// The current runtime's service of type T; null when it was not made or no runtime is running
// (components leaving their service while the runtime tears down).
template <class T>
T* FindService() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<T>() : nullptr;
}

}  // namespace Engine
