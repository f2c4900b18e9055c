#pragma once
// The part of a system that does not depend on its info types: the asynchronous enable hook and
// the Initialized flag, the markers, and the per-frame and per-physics-step calls.
// A system processes nothing before its enable hook has finished; disabling it ends the enabled
// period, and a hook still running then no longer marks it initialised.
// The engine hooks are final, so a concrete system cannot take them over by mistake.

#include <functional>

#include "common/modules/info_systems/InfoCore.h"
#include "common/modules/info_systems/SystemMarkers.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

template <class... Ts>
class BaseSystemCore;

template <>
class BaseSystemCore<> : public Engine::Behaviour {
public:
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& Initialized() const { return _initialized; }
    bool WithUpdate() const { return _withUpdate; }
    bool WithFixedUpdate() const { return _withFixedUpdate; }

protected:
    BaseSystemCore() = default;
    BaseSystemCore(const BaseSystemCore& other) : Engine::Behaviour(other) {}

    // Subscriptions of one enabled period.
    Engine::Rx::CompositeDisposable LifetimeDisposables;

    virtual Engine::Tasks::Task<> OnSystemEnable() { co_return; }
    virtual void OnCreate() {}
    virtual void OnSystemDisable() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}

    // For the typed systems: after creation, at enable (after the hook is started), each frame.
    virtual void AfterCreate() {}
    virtual void AfterEnableStarted() {}
    virtual void RunUpdate() { OnUpdate(); }
    virtual void RunFixedUpdate() { OnFixedUpdate(); }
    // Runs `then` the first time the system is initialised, unless `info`'s or this system's
    // enabled period ends first.
    void WhenInitialized(InfoImplementation::BaseInfoCore<>& info, std::function<void()> then);

    void Awake() final;
    void Start() final {}
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final {}
    void Update() final;
    void FixedUpdate() final;

private:
    Engine::Tasks::FireAndForget FinishEnable(Engine::Tasks::Task<> hook, Engine::Tasks::CancellationToken period);

    Engine::Rx::ReactiveProperty<bool> _initialized{false};
    bool _withUpdate = false;
    bool _withFixedUpdate = false;
};

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
