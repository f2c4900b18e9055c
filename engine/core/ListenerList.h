#pragma once
// Callbacks added and removed by id. Dispatch calls the listeners present when it starts, in the
// order added; a listener may add or remove listeners (itself included) while being called: a
// removed one is not called any more, an added one waits for the next dispatch. Entries live in
// a deque so that adding during a dispatch never moves the callback that is running.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

template <class... Args>
class ListenerList {
public:
    using Id = std::uint32_t;
    using Fn = std::function<void(Args...)>;

    Id Add(Fn fn) {
        Id id = _nextId++;
        _entries.push_back({id, std::move(fn), false});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : _entries) e.removed = e.removed || e.id == id;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.removed = true;
        Compact();
    }
    bool empty() const {
        return std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; });
    }
    void Dispatch(Args... args) {
        ++_dispatching;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].removed) _entries[i].fn(args...);
        }
        --_dispatching;
        Compact();
    }

private:
    struct Entry {
        Id id;
        Fn fn;
        bool removed;
    };
    // Drops removed entries, unless a dispatch is walking them.
    void Compact() {
        if (_dispatching > 0) return;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                       _entries.end());
    }
    std::deque<Entry> _entries;
    Id _nextId = 1;
    int _dispatching = 0;
};

}  // namespace Engine
