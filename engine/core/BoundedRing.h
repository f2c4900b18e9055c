#pragma once
// The most recent `capacity` entries of a record, oldest first, in storage taken once (on the
// first push): a record kept for the whole session neither grows nor calls the heap once full,
// as a deque does each time its front block empties.

#include <cstddef>
#include <vector>

namespace Engine {

template <typename T>
class BoundedRing {
public:
    explicit BoundedRing(std::size_t capacity) : _capacity(capacity == 0 ? 1 : capacity) {}

    // Appends; when full, the oldest entry makes room.
    void push_back(const T& value) {
        if (_items.capacity() < _capacity) _items.reserve(_capacity);
        if (_items.size() < _capacity) {
            _items.push_back(value);
            return;
        }
        _items[_oldest] = value;
        _oldest = (_oldest + 1) % _capacity;
    }
    // Keeps the storage for the entries to come.
    void clear() {
        _items.clear();
        _oldest = 0;
    }

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    std::size_t capacity() const { return _capacity; }
    // i = 0 is the oldest entry kept.
    const T& operator[](std::size_t i) const { return _items[(_oldest + i) % _items.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }

private:
    std::size_t _capacity;
    std::vector<T> _items;
    std::size_t _oldest = 0;  // where the oldest entry is once the storage is full
};

}  // namespace Engine
