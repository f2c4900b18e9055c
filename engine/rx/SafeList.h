#pragma once
// An ordered list that may change while it is being walked: entries removed during a pass are
// skipped (and kept alive until the outermost pass ends), entries added during a pass join the
// next one. Observers, timers, waiting tasks and cancellation callbacks live in these.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

namespace Engine::Rx {

template <class T>
class SafeList {
public:
    using Id = std::uint64_t;

    Id Add(T value) {
        Id id = _nextId++;
        _slots.push_back(Slot{id, std::move(value), true});
        ++_live;
        return id;
    }

    // False when the id is unknown or already removed.
    bool Remove(Id id) {
        for (Slot& s : _slots) {
            if (s.id == id && s.live) {
                Kill(s);
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (Slot& s : _slots) {
            if (s.live) Kill(s);
        }
        Compact();
    }

    // Calls fn(id, value&) for each entry that was live when the pass began and still is.
    template <class F>
    void ForEach(F&& fn) {
        PassGuard guard(*this);
        std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot& s = _slots[i];  // a deque keeps references stable while entries are appended
            if (s.live) fn(s.id, s.value);
        }
    }

    // The first live entry for which pred(value) holds, or null.
    template <class P>
    T* Find(P&& pred) {
        for (Slot& s : _slots) {
            if (s.live && pred(s.value)) return &s.value;
        }
        return nullptr;
    }

    std::size_t Count() const { return _live; }
    bool Empty() const { return _live == 0; }

private:
    struct Slot {
        Id id;
        T value;
        bool live;
    };
    struct PassGuard {
        SafeList& list;
        explicit PassGuard(SafeList& l) : list(l) { ++list._depth; }
        ~PassGuard() {
            --list._depth;
            list.Compact();
        }
    };

    void Kill(Slot& s) {
        s.live = false;
        --_live;
        _holes = true;
    }
    // Drops dead entries once no pass is walking the list.
    void Compact() {
        if (_depth > 0 || !_holes) return;
        _holes = false;
        // Values are destroyed after the list is consistent: their destructors may touch the list.
        std::deque<Slot> dead;
        auto firstDead = std::stable_partition(_slots.begin(), _slots.end(), [](const Slot& s) { return s.live; });
        std::move(firstDead, _slots.end(), std::back_inserter(dead));
        _slots.erase(firstDead, _slots.end());
    }

    std::deque<Slot> _slots;
    std::size_t _live = 0;
    int _depth = 0;
    bool _holes = false;
    Id _nextId = 1;
};

}  // namespace Engine::Rx
