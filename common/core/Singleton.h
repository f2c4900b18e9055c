#pragma once
// The game's one mechanism for single instances. SingleInstance<T> is the handle of a type's live
// instance, kept by the type itself (registered when it wakes, released when it is destroyed).
// Singleton<T> is the base of a component type T with one instance per run: the one found in the scene, or one made
// on first use on a persistent object named "<T's full name> (Singleton)".
// Once the app quits, or once any instance of T has been destroyed, Instance() answers nothing
// (with a warning) for the rest of the run, so that nothing is re-created while the app closes:
// callers that can run during shutdown must accept an empty result. A deliberate rebuild of the
// scene (SceneRebuilt) ends that for the instances it destroyed.
// "The run" is the current Runtime: the latch and the cached instance are kept in a service of the
// Runtime, so a new Runtime (a relaunch, or the next test) starts clean.

#include <mutex>
#include <string>

#include "common/core/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

// The deliberate scene rebuilds of the run (the app reloading its content): an instance destroyed
// before the latest of them was taken down by it, not by the app closing, so Instance() answers
// again (finding the rebuilt scene's instance). Call after the old scene is gone.
struct SingletonSceneRebuilds {
    int count = 0;
};
inline void SceneRebuilt() {
    ++Engine::Runtime::Current().Service<SingletonSceneRebuilds>().count;
}

// The live instance of T, registered by T: reads empty once that instance is gone.
template <class T>
class SingleInstance {
public:
    static T* Get() { return s_live.Get(); }
    // `instance` becomes the live one, replacing any other.
    static void Set(T* instance) { s_live.Reset(instance); }
    // `instance` becomes the live one unless another lives (then false, and nothing changes).
    static bool Claim(T* instance) {
        if (s_live && s_live.Get() != instance) return false;
        s_live.Reset(instance);
        return true;
    }
    // No live instance any more, when `instance` was it.
    static void Release(const T* instance) {
        if (s_live.Get() == instance) s_live.Reset();
    }

private:
    static inline Engine::Ref<T> s_live;
};

template <class T>
class Singleton : public Engine::Behaviour {
public:
    static T* Instance();

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : Engine::Behaviour(other) {}
    ~Singleton() override {
        if (!Engine::Runtime::HasCurrent()) return;
        State().shuttingDown = true;
        State().destroyedBeforeRebuild = Rebuilds();
    }

private:
    // Per-Runtime state of T: made on first use, destroyed with the Runtime.
    struct RunState {
        RunState() { current = this; }
        ~RunState() {
            if (current == this) current = nullptr;
        }
        RunState(const RunState&) = delete;
        RunState& operator=(const RunState&) = delete;
        bool shuttingDown = false;
        int destroyedBeforeRebuild = 0;  // the rebuilds counted when an instance was destroyed
        Engine::Ref<T> instance;
        static inline RunState* current = nullptr;  // the live one, if any: a cache of the lookup
    };
    static int Rebuilds() { return Engine::Runtime::Current().Service<SingletonSceneRebuilds>().count; }
    static RunState& State() { return RunState::current ? *RunState::current : Engine::Service<RunState>(); }
    // Guards find-or-create; recursive so that T's Awake may ask for Instance() (it finds itself).
    static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    RunState& state = State();
    if (Engine::Runtime::Current().quitting) {
        state.shuttingDown = true;
    } else if (state.shuttingDown && state.destroyedBeforeRebuild < Rebuilds()) {
        state.shuttingDown = false;  // destroyed by a scene rebuild since
    }
    if (state.shuttingDown) {
        Engine::Debug::LogWarning("[Singleton] Instance '" + TypeNameOf<T>() + "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* live = state.instance.Get()) return live;
    state.instance = Engine::FindObjectOfType<T>();
    if (!state.instance) {
        Engine::GameObject* host = Engine::GameObject::Create();
        state.instance = host->AddComponent<T>();
        host->SetName(TypeNameOf<T>() + " (Singleton)");
        Engine::Object::DontDestroyOnLoad(host);
    }
    return state.instance.Get();
}

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
