#pragma once
// An info: a component that only carries data and, while enabled, is registered in Infos under
// its own type T (class MyInfo : public BaseInfo<MyInfo>). Its asynchronous enable hook may
// delay the registration; an info disabled before the hook completes is never registered.
// The engine hooks are final here, so a concrete info cannot take them over by mistake; it
// uses OnCreate and OnInfoEnable instead.

#include "common/modules/info_systems/Infos.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Quillon::Common::InfoSystems::InfoImplementation {

template <class T>
class BaseInfoCore : public BaseInfoCore<void> {
public:
    // The registry's list of T (made empty on first need; the same list thereafter).
    static const SystemImplementation::InfoList& GetAllInfos() {
        static const SystemImplementation::InfoList none;
        SystemImplementation::Infos* registry = SystemImplementation::Infos::Instance();
        return registry ? registry->GetInfosOfType(typeid(T)) : none;
    }
    bool IsRegistered() const { return _registered; }

protected:
    BaseInfoCore() = default;
    BaseInfoCore(const BaseInfoCore& other) : BaseInfoCore<void>(other) {}

    // At creation, after the registry is taken.
    virtual void OnCreate() {}
    // Completes when the info may be registered; at once by default.
    virtual Engine::Tasks::Task<> OnInfoEnable() { co_return; }

    Engine::Ref<SystemImplementation::Infos> infos;  // the registry; empty once it is gone

    void Awake() final {
        infos = SystemImplementation::Infos::Instance();
        OnCreate();
    }
    void Start() final {}
    void OnEnable() final {
        Engine::Tasks::CancellationTokenSource period;
        period.AddTo(LifetimeDisposables);
        RegisterWhenEnabled(OnInfoEnable(), period.Token());
    }
    void OnDisable() final {
        LifetimeDisposables.Clear();
        if (_registered && infos)
            infos->RemoveInfo(static_cast<T*>(this), _nodeInContainer);  // skipped when the registry is gone
        _registered = false;
    }
    void OnDestroy() final {}
    void Update() final {}
    void FixedUpdate() final {}

private:
    // `this` is touched only after the token says the enabled period is still on.
    Engine::Tasks::FireAndForget RegisterWhenEnabled(Engine::Tasks::Task<> hook,
                                                     Engine::Tasks::CancellationToken period) {
        co_await hook;
        if (period.IsCancellationRequested() || !infos) co_return;
        _registered = true;  // before the systems hear of it: one of them may disable this info
        infos->AddInfo(static_cast<T*>(this), _nodeInContainer);
    }

    SystemImplementation::InfoList::iterator _nodeInContainer;
    bool _registered = false;
};

}  // namespace Quillon::Common::InfoSystems::InfoImplementation
