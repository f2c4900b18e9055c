#pragma once
// The part of an info that does not depend on its type: the subscriptions of one enabled
// period (LifetimeDisposables, cleared when the info is disabled). Systems tie the waits they
// start for an info to it, so those end with the info's enabled period.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/rx/CompositeDisposable.h"

namespace Quillon::Common::InfoSystems::InfoImplementation {

template <class T = void>
class BaseInfoCore;

template <>
class BaseInfoCore<void> : public Engine::Behaviour {
public:
    Engine::Rx::CompositeDisposable LifetimeDisposables;

    // Whether the info's object is active in the scene (what systems test before they hear of it).
    bool IsActiveInScene() const { return gameObject() && gameObject()->activeInHierarchy(); }

protected:
    BaseInfoCore() = default;
    BaseInfoCore(const BaseInfoCore& other) : Engine::Behaviour(other) {}
};

}  // namespace Quillon::Common::InfoSystems::InfoImplementation
