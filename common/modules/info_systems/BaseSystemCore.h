#pragma once
// A system over one to five info types: told when an info of one of its types is registered
// (OnInfoRegistered) or removed (OnInfoRemoved), and, with the markers, called every frame and
// every physics step with the current infos of its types, one list per type in parameter
// order (class Mover : public BaseSystem<Body, Target>, public ISystemWithUpdate).
// The lists handed to OnUpdate and OnFixedUpdate are the system's own copies, taken just before
// the call: infos enabled or disabled during the call do not change them. They are reused from
// frame to frame, so a warm system allocates nothing.

#include <tuple>
#include <vector>

#include "common/modules/info_systems/Infos.h"
#include "common/modules/info_systems/SystemCore.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

template <class... Ts>
class BaseSystemCore;

// The two hooks of one info type.
template <class T>
class InfoHooks {
public:
    virtual ~InfoHooks() = default;

protected:
    template <class... Us>
    friend class BaseSystemCore;

    virtual void OnInfoRegistered(T*) {}
    virtual void OnInfoRemoved(T*) {}
};

template <class... Ts>
class BaseSystemCore : public BaseSystemCore<>, public InfoHooks<Ts>... {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5, "a system works on one to five info types");

public:
    Infos* InfosContainer() const { return _infosContainer.Get(); }
    // The registry's list of the k-th type.
    template <std::size_t K>
    const InfoList& InfoListOf() const {
        using T = std::tuple_element_t<K, std::tuple<Ts...>>;
        return _infosContainer->GetInfosOfType(typeid(T));
    }

protected:
    BaseSystemCore() = default;
    BaseSystemCore(const BaseSystemCore& other) : BaseSystemCore<>(other) {}

    using InfoHooks<Ts>::OnInfoRegistered...;
    using InfoHooks<Ts>::OnInfoRemoved...;
    using BaseSystemCore<>::OnUpdate;
    using BaseSystemCore<>::OnFixedUpdate;

    // A registered info of any type: passed on to the hook of its type when its object is active.
    virtual void OnNewInfoAdded(const InfoEvent& added) { (PassRegistered<Ts>(added), ...); }
    // (Named apart from the per-type hooks, which a system overriding some of them would hide.)
    virtual void OnAnyInfoRemoved(const InfoEvent& removed) { (PassRemoved<Ts>(removed), ...); }
    virtual void OnUpdate(const std::vector<Ts*>&...) {}
    virtual void OnFixedUpdate(const std::vector<Ts*>&...) {}

    void AfterCreate() override { _infosContainer = Infos::Instance(); }

    void AfterEnableStarted() override {
        if (!_infosContainer) return;
        using First = std::tuple_element_t<0, std::tuple<Ts...>>;
        RegisterExisting<First>();
        LifetimeDisposables.Add(_infosContainer->NewInfoAdded.Subscribe([this](const InfoEvent& added) {
            if (Initialized().value()) {
                OnNewInfoAdded(added);
            } else {
                WhenInitialized(*added.Info, [this, added] { OnNewInfoAdded(added); });
            }
        }));
        LifetimeDisposables.Add(_infosContainer->InfoRemoved.Subscribe([this](const InfoEvent& removed) {
            if (Initialized().value()) OnAnyInfoRemoved(removed);
        }));
        RegisterRest<Ts...>();
    }

    void RunUpdate() override {
        if (!_infosContainer) return;
        TakeSnapshots();
        std::apply([this](const auto&... lists) { this->OnUpdate(lists...); }, _snapshots);
    }
    void RunFixedUpdate() override {
        if (!_infosContainer) return;
        TakeSnapshots();
        std::apply([this](const auto&... lists) { this->OnFixedUpdate(lists...); }, _snapshots);
    }

private:
    // Through the hooks' own base, so that the concrete system's overrides are called.
    template <class T>
    InfoHooks<T>& Hooks() {
        return *this;
    }
    template <class T>
    void PassRegistered(const InfoEvent& e) {
        if (e.Type == typeid(T) && e.Info->IsActiveInScene()) Hooks<T>().OnInfoRegistered(static_cast<T*>(e.Info));
    }
    template <class T>
    void PassRemoved(const InfoEvent& e) {
        if (e.Type == typeid(T)) Hooks<T>().OnInfoRemoved(static_cast<T*>(e.Info));
    }
    template <class T>
    void RegisterExisting() {
        for (BaseInfoCore<>* info : _infosContainer->GetInfosOfType(typeid(T))) {
            if (!info->IsActiveInScene()) continue;
            auto* typed = static_cast<T*>(info);
            if (Initialized().value()) {
                Hooks<T>().OnInfoRegistered(typed);
            } else {
                WhenInitialized(*info, [this, typed] {
                    if (typed->IsActiveInScene()) Hooks<T>().OnInfoRegistered(typed);
                });
            }
        }
    }
    template <class First, class... Rest>
    void RegisterRest() {
        (RegisterExisting<Rest>(), ...);
    }
    void TakeSnapshots() { TakeSnapshots(std::index_sequence_for<Ts...>{}); }
    template <std::size_t... K>
    void TakeSnapshots(std::index_sequence<K...>) {
        (Copy(InfoListOf<K>(), std::get<K>(_snapshots)), ...);
    }
    template <class T>
    static void Copy(const InfoList& from, std::vector<T*>& to) {
        to.clear();
        for (BaseInfoCore<>* info : from) to.push_back(static_cast<T*>(info));
    }

    Engine::Ref<Infos> _infosContainer;  // empty once the registry is gone
    std::tuple<std::vector<Ts*>...> _snapshots;
};

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
