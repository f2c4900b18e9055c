/*
 * Stores the items in a vector and announces changes through two subjects, one for additions and
 * one for removals. Add and RemoveAt finish changing the vector before they notify, so a handler
 * may read the collection in its new state; Remove looks up an index and leaves the rest to
 * RemoveAt. Readers get const access, so items are not replaced behind the observers' backs.
 */
#pragma once
// A list that publishes additions and removals, with the index the item had.
// Observers of a removal see the list already without the item.

#include <vector>

#include "engine/core/Debug.h"
#include "engine/rx/Subject.h"

namespace Engine::Rx {

template <class T>
struct CollectionAddEvent {
    int index = 0;
    T value;
};

template <class T>
struct CollectionRemoveEvent {
    int index = 0;
    T value;
};

template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    void Add(T value) {
        _items.push_back(value);
        // The index is taken before any observer runs: adding to a list of three publishes index
        // 3, even if a handler then adds more.
        _added.OnNext(CollectionAddEvent<T>{Count() - 1, std::move(value)});
    }
    // Removes the first item equal to `value`; false when there is none.
    bool Remove(const T& value) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_items[i] == value) {
                RemoveAt(static_cast<int>(i));
                return true;
            }
        }
        return false;
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) {
            Debug::LogError("ReactiveCollection::RemoveAt: index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(Count() - 1));
            return;
        }
        // Moved out before the erase so the event can still carry it: removing index 1 from a, b,
        // c leaves a, c and publishes b with index 1.
        T value = std::move(_items[index]);
        _items.erase(_items.begin() + index);
        _removed.OnNext(CollectionRemoveEvent<T>{index, std::move(value)});
    }

    int Count() const { return static_cast<int>(_items.size()); }
    // Unlike RemoveAt, this does not check the index; the caller must keep it within 0 and Count()
    // - 1.
    const T& operator[](int index) const { return _items[index]; }
    typename std::vector<T>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T>::const_iterator end() const { return _items.end(); }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return _added.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return _removed.AsObservable(); }

private:
    std::vector<T> _items;
    Subject<CollectionAddEvent<T>> _added;
    Subject<CollectionRemoveEvent<T>> _removed;
};

}  // namespace Engine::Rx
