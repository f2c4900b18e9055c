#pragma once
// Contract lookups written on the component or scene object itself, and tying a subscription
// to a contract's target: Get<CAds>(this, "") in a module, AddTo(handle, contract).

#include <memory>
#include <string>

#include "common/modules/Contract.h"
#include "engine/rx/Disposable.h"

namespace Quillon::Common::Extensions {

template <class T>
std::shared_ptr<T> Get(Engine::Component* component, const std::string& identifier) {
    return T::Get(component, identifier);
}
template <class T>
std::shared_ptr<T> Get(Engine::GameObject* sceneObject, const std::string& identifier) {
    return T::Get(sceneObject, identifier);
}
template <class T>
std::shared_ptr<T> TryGet(Engine::Component* component, const std::string& identifier) {
    return T::TryGet(component, identifier);
}
template <class T>
std::shared_ptr<T> TryGet(Engine::GameObject* sceneObject, const std::string& identifier) {
    return T::TryGet(sceneObject, identifier);
}

class IDisposableExtension {
public:
    // Disposed when the contract's target scene object is destroyed; at once when the contract
    // is missing or its target is not a scene object.
    static const Engine::Rx::Disposable& AddTo(const Engine::Rx::Disposable& disposable, const Contract<>* contract) {
        auto* sceneObject = contract ? dynamic_cast<Engine::GameObject*>(contract->Target()) : nullptr;
        return disposable.AddTo(sceneObject);
    }
};

}  // namespace Quillon::Common::Extensions
