#pragma once
// Sends an event to the handlers on an object: every active component implementing the
// handler interface T gets the call, in component order. Handlers collected before the first
// call, so handlers may add, remove or destroy components; a destroyed one is skipped.

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Engine::ExecuteEvents {

template <class T>
bool IsActiveHandler(Component* c) {
    if (!dynamic_cast<T*>(c)) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class T>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components()) {
        if (IsActiveHandler<T>(c.get())) return true;
    }
    return false;
}

// Calls fn(T&) on each handler of `go`; true when there was at least one.
template <class T, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    std::vector<std::pair<Ref<Component>, T*>> handlers;
    for (const auto& c : go->components()) {
        if (IsActiveHandler<T>(c.get())) handlers.emplace_back(c.get(), dynamic_cast<T*>(c.get()));
    }
    for (auto& [ref, handler] : handlers) {
        if (ref && IsActiveHandler<T>(ref.Get())) fn(*handler);
    }
    return !handlers.empty();
}

// The object itself or its nearest parent with a handler of T; null when none.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<T>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Execute on GetEventHandler<T>(go); answers the object that handled it.
template <class T, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* handler = GetEventHandler<T>(go);
    if (handler) Execute<T>(handler, std::forward<Fn>(fn));
    return handler;
}

}  // namespace Engine::ExecuteEvents
