#pragma once
// Components join their engine service when enabled and leave it when disabled; leaving never
// creates the service (it may already be gone while the Runtime tears down).

#include "engine/core/Runtime.h"

namespace Engine {

template <class TService, class T>
void JoinService(T* component) {
    Service<TService>().Add(component);
}

template <class TService, class T>
void LeaveService(T* component) {
    if (TService* service = FindService<TService>()) service->Remove(component);
}

}  // namespace Engine
