#pragma once
// The process-wide runner of step-wise routines that belong to no window (a waiting lookup, a
// delayed message). RoutineManager lives on a scene object that survives scene loads;
// RoutineExtension is its static front and makes it on first use.

#include "common/core/Singleton.h"
#include "engine/core/Behaviour.h"

namespace Brimlow::Gui::Transitions {

class IRoutineManager {
public:
    virtual ~IRoutineManager() = default;
    virtual Engine::Coroutine Run(Engine::Routine routine) = 0;
    virtual void Stop(Engine::Coroutine handle) = 0;
};

class RoutineManager : public Engine::Behaviour, public IRoutineManager {
public:
    static RoutineManager* Instance() { return Live::Get(); }
    // Makes the runner's scene object when there is none (or the last one was destroyed).
    static RoutineManager* EnsureInstance();

    Engine::Coroutine Run(Engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
    void Stop(Engine::Coroutine handle) override { StopCoroutine(handle); }

private:
    using Live = Quillon::Common::InfoSystems::SystemImplementation::SingleInstance<RoutineManager>;
};

class RoutineExtension {
public:
    static Engine::Coroutine Run(Engine::Routine routine);
    static void Stop(Engine::Coroutine handle);
};

}  // namespace Brimlow::Gui::Transitions
