#pragma once
// An ordered list that may change while it is being walked: entries removed during a pass are
// skipped (and kept alive until the outermost pass ends), entries added during a pass join the
// next one. Ids grow, so removal by id is a binary search. Observers, timers, waiting tasks and cancellation callbacks
// live in these.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

namespace Engine {

template <class T>
class SafeList {
public:
    using Id = std::uint64_t;

    SafeList() = default;
    // A copy holds the live entries, with their ids, and is not being walked.
    SafeList(const SafeList& other) : _nextId(other._nextId) {
        for (const Slot& s : other._slots) {
            if (s.live) _slots.push_back(s);
        }
        _live = _slots.size();
    }
    SafeList& operator=(const SafeList& other) {
        if (this != &other) *this = SafeList(other);
        return *this;
    }
    SafeList(SafeList&&) = default;
    SafeList& operator=(SafeList&&) = default;

    Id Add(T value) {
        Id id = _nextId++;
        _slots.push_back(Slot{id, std::move(value), true});
        ++_live;
        return id;
    }

    // False when the id is unknown or already removed. Outside a pass the value is destroyed now.
    bool Remove(Id id) {
        auto it = std::lower_bound(_slots.begin(), _slots.end(), id, [](const Slot& s, Id key) { return s.id < key; });
        if (it == _slots.end() || it->id != id || !it->live) return false;
        Kill(*it);
        if (_depth == 0) {
            [[maybe_unused]] T gone = std::move(it->value);  // destroyed after the list is consistent
            it->value = T{};
            if (_dead * 2 > _slots.size()) Compact();
        }
        return true;
    }

    void Clear() {
        for (Slot& s : _slots) {
            if (s.live) Kill(s);
        }
        if (_depth == 0) Compact();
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
            if (--list._depth == 0 && list._dead > 0) list.Compact();
        }
    };

    void Kill(Slot& s) {
        s.live = false;
        --_live;
        ++_dead;
    }
    // Drops dead entries; only while no pass is walking the list. Ids stay in ascending order.
    void Compact() {
        _dead = 0;
        // Values are destroyed after the list is consistent: their destructors may touch the list.
        std::deque<Slot> dead;
        auto firstDead = std::stable_partition(_slots.begin(), _slots.end(), [](const Slot& s) { return s.live; });
        std::move(firstDead, _slots.end(), std::back_inserter(dead));
        _slots.erase(firstDead, _slots.end());
    }

    std::deque<Slot> _slots;
    std::size_t _live = 0;
    std::size_t _dead = 0;  // entries removed but still in the list
    int _depth = 0;
    Id _nextId = 1;
};

}  // namespace Engine
