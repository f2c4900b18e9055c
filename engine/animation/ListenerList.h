#pragma once
// Callbacks added and removed by id. Dispatch calls the listeners present when it starts, in the
// order added; a listener may add or remove listeners (itself included) while being called: a
// removed one is not called any more, an added one waits for the next dispatch.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class ListenerList {
public:
    using Id = std::uint32_t;
    using Fn = std::function<void(Args...)>;

    Id Add(Fn fn) {
        Id id = _nextId++;
        _entries.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(Id id) {
        for (auto& e : _entries) {
            if (e.id == id) e.fn = nullptr;
        }
        if (_dispatching == 0) Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.fn = nullptr;
        if (_dispatching == 0) Compact();
    }
    bool empty() const {
        for (const auto& e : _entries) {
            if (e.fn) return false;
        }
        return true;
    }
    void Dispatch(Args... args) {
        ++_dispatching;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].fn) continue;
            Fn fn = _entries[i].fn;  // the entry may be removed or the vector grow while it runs
            fn(args...);
        }
        if (--_dispatching == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    void Compact() {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.fn; }),
                       _entries.end());
    }
    std::vector<Entry> _entries;
    Id _nextId = 1;
    int _dispatching = 0;
};

}  // namespace Engine
