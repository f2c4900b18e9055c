#pragma once
// The enabled members of one kind that an engine system walks each frame (components, players,
// bodies...), in the order they joined. Members may join or leave while the system walks them: a
// member that leaves is not visited any more (its place is a hole, compacted when the walk ends),
// one that joins waits for the next walk. So a callback may disable or destroy others, or itself.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        if (_walking > 0) {
            *it = nullptr;
            _holes = true;
        } else {
            _items.erase(it);
        }
    }
    bool Contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    // Calls fn(T&) on each live entry present when the walk began.
    template <class F>
    void ForEach(F&& fn) {
        ++_walking;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i]) fn(*item);
        }
        if (--_walking == 0 && _holes) {
            _items.erase(std::remove(_items.begin(), _items.end(), nullptr), _items.end());
            _holes = false;
        }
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
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

private:
    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

}  // namespace Engine
