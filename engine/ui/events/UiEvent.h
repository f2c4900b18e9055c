#pragma once
// An interface event with listeners (a button's click, a toggle's value change). Persistent
// listeners are the authored wiring: they are copied when the component is cloned. Runtime
// listeners (AddListener) belong to the code that added them and are not copied. Listeners may
// add or remove listeners while the event is raised; the ones added then run from the next Invoke.

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) { CopyPersistent(other); }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            _entries.clear();
            CopyPersistent(other);
        }
        return *this;
    }

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
    ListenerId AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }
    void RemoveListener(ListenerId id) {
        for (Entry& e : _entries) {
            if (e.id == id) e.fn = nullptr;
        }
        Compact();
    }
    // Removes the runtime listeners; the persistent ones stay.
    void RemoveAllListeners() {
        for (Entry& e : _entries) {
            if (!e.persistent) e.fn = nullptr;
        }
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : _entries) n += e.fn != nullptr;
        return n;
    }

    void Invoke(Args... args) {
        ++_invoking;
        std::size_t count = _entries.size();  // listeners added during the call wait for the next one
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].fn) continue;
            Listener fn = _entries[i].fn;  // the listener may remove itself
            fn(args...);
        }
        --_invoking;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool persistent;
    };
    ListenerId Add(Listener listener, bool persistent) {
        ListenerId id = _nextId++;
        if (listener) _entries.push_back({id, std::move(listener), persistent});
        return id;
    }
    void CopyPersistent(const UiEvent& other) {
        for (const Entry& e : other._entries) {
            if (e.persistent && e.fn) _entries.push_back(e);
        }
        _nextId = other._nextId;
    }
    void Compact() {
        if (_invoking > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
    int _invoking = 0;
};

}  // namespace Engine
