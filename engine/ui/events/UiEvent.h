#pragma once
// An interface event with listeners (a button's click, a toggle's value change). Persistent
// listeners are the authored wiring: they are copied when the component is cloned. Runtime
// listeners (AddListener) belong to the code that added them and are not copied. Listeners may
// add or remove listeners while the event is raised; the ones added then run from the next Invoke.

#include <cstdint>
#include <functional>

#include "engine/core/SafeList.h"

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : _entries(other._entries) { RemoveAllListeners(); }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            _entries = other._entries;
            RemoveAllListeners();
        }
        return *this;
    }

    // 0 (and nothing added) for an empty listener.
    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    ListenerId AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }
    void RemoveListener(ListenerId id) { _entries.Remove(id); }
    // Removes the runtime listeners; the persistent ones stay.
    void RemoveAllListeners() {
        _entries.ForEach([this](Id id, const Entry& e) {
            if (!e.persistent) _entries.Remove(id);
        });
    }
    int listenerCount() const { return static_cast<int>(_entries.Count()); }

    void Invoke(Args... args) {
        _entries.ForEach([&](Id, Entry& e) { e.fn(args...); });
    }

private:
    struct Entry {
        Listener fn;
        bool persistent = false;
    };
    using Id = typename SafeList<Entry>::Id;

    ListenerId Add(Listener listener, bool persistent) {
        if (!listener) return 0;
        return static_cast<ListenerId>(_entries.Add({std::move(listener), persistent}));
    }

    SafeList<Entry> _entries;
};

}  // namespace Engine
