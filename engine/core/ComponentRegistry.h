#pragma once
// The enabled members of one kind that an engine system walks each frame (components, players,
// bodies...), in the order they joined. Members may join or leave while the system walks them: a
// member that leaves is not visited any more (its place is a hole), one that joins waits for the
// next walk. So a callback may disable or destroy others, or itself. Joining, leaving and
// looking up take constant time (each member's place is kept in a PointerSlots), so that
// taking hundreds of members out of thousands in one frame costs no searches; holes are closed,
// keeping the order, before the next walk.

#include <cstddef>
#include <vector>

#include "engine/core/PointerSlots.h"

namespace Engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T* item) {
        if (_slots.Find(item) != PointerSlots::kNone) return;
        // Many leaves without a walk (a scene torn down, a pool refilled): close the holes
        // before they outnumber the members.
        if (_walking == 0 && _holes > _items.size() / 2 + 8) Compact();
        _slots.Set(item, _items.size());
        _items.push_back(item);
    }
    void Remove(T* item) {
        const std::size_t slot = _slots.Find(item);
        if (slot == PointerSlots::kNone) return;
        _slots.Erase(item);
        _items[slot] = nullptr;
        ++_holes;
        if (slot < _firstHole) _firstHole = slot;
    }
    bool Contains(const T* item) const { return _slots.Find(item) != PointerSlots::kNone; }

    // Calls fn(T&) on each live entry present when the walk began.
    template <class F>
    void ForEach(F&& fn) {
        if (_walking == 0) Compact();
        ++_walking;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i]) fn(*item);
        }
        --_walking;
    }
    // First entry that satisfies pred, or null.
    template <class P>
    T* FindFirst(P&& pred) const {
        for (T* item : _items) {
            if (item && pred(*item)) return item;
        }
        return nullptr;
    }
    // The live entries, in order.
    void CopyTo(std::vector<T*>& out) const {
        for (T* item : _items) {
            if (item) out.push_back(item);
        }
    }
    // Puts the members in the order of `order`: the same members, rearranged (as a system that
    // re-sorts them now and then builds it from a walk). The registry takes that storage and hands
    // its own back in `order`, so that re-sorting in a kept buffer allocates nothing. Refused
    // (false, nothing changes) during a walk or when `order` does not hold each member once.
    bool Reorder(std::vector<T*>& order) {
        if (_walking != 0 || order.size() != size()) return false;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t slot = order[i] ? _slots.Find(order[i]) : PointerSlots::kNone;
            if (slot == PointerSlots::kNone || slot == kMoved) {
                Renumber();  // a stranger or a member twice: undo the marks
                return false;
            }
            _slots.Set(order[i], kMoved);
        }
        for (std::size_t i = 0; i < order.size(); ++i) _slots.Set(order[i], i);
        _items.swap(order);
        _holes = 0;
        _firstHole = kNoHole;
        return true;
    }
    std::size_t size() const { return _items.size() - _holes; }
    bool empty() const { return size() == 0; }

private:
    // Moves the members after the first hole down over the holes, renumbering their places.
    void Compact() {
        if (_holes == 0) return;
        std::size_t kept = _firstHole;
        for (std::size_t i = _firstHole; i < _items.size(); ++i) {
            T* item = _items[i];
            if (!item) continue;
            _slots.Set(item, kept);
            _items[kept++] = item;
        }
        _items.resize(kept);
        _holes = 0;
        _firstHole = kNoHole;
    }

    void Renumber() {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i]) _slots.Set(_items[i], i);
        }
    }

    static constexpr std::size_t kNoHole = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMoved = PointerSlots::kNone - 1;  // Reorder's mark: already seen
    std::vector<T*> _items;
    PointerSlots _slots;
    std::size_t _holes = 0;
    std::size_t _firstHole = kNoHole;
    int _walking = 0;
};

}  // namespace Engine
