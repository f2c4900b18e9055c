#pragma once
// Callbacks added and removed by id. Dispatch calls the listeners present when it starts, in the
// order added; a listener may add or remove listeners (itself included) while being called: a
// removed one is not called any more, an added one waits for the next dispatch (see SafeList).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/SafeList.h"

namespace Engine {

template <class... Args>
class ListenerList {
public:
    using Id = std::uint32_t;
    using Fn = std::function<void(Args...)>;

    Id Add(Fn fn) { return static_cast<Id>(_entries.Add(std::move(fn))); }
    void Remove(Id id) { _entries.Remove(id); }
    void Clear() { _entries.Clear(); }
    bool empty() const { return _entries.Empty(); }
    std::size_t size() const { return _entries.Count(); }

    void Dispatch(Args... args) {
        _entries.ForEach([&](typename SafeList<Fn>::Id, Fn& fn) { fn(args...); });
    }
    // Hands each listener to `call` (to guard each call, say), with the same rules as Dispatch.
    template <class F>
    void ForEach(F&& call) {
        _entries.ForEach([&](typename SafeList<Fn>::Id, Fn& fn) { call(fn); });
    }

private:
    SafeList<Fn> _entries;
};

}  // namespace Engine
