#pragma once
// A stable sort that never allocates (std::stable_sort takes a temporary buffer on every call),
// for the short lists sorted every frame: cameras by depth, interface units by sorting order.
// Quadratic in the worst case: keep it to lists of tens of items, or ones nearly in order.
//   InsertionSort(cameras.begin(), cameras.end(), [](auto& a, auto& b) { return a->depth < b->depth; });

#include <iterator>
#include <utility>

namespace Engine {

template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (It k = j; j != first && less(value, *--k); j = k) *j = std::move(*k);
        *j = std::move(value);
    }
}

}  // namespace Engine
