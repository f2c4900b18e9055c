#pragma once
// Helpers over the collections the frameworks use (vectors as lists, linked lists, queues,
// reactive collections). Asking an empty collection for an element writes the warning
// "Trying to get random from empty collection!" (or, for GetFirst/GetLast, one naming the
// operation) and answers the element type's empty value; nothing throws.

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/rx/ReactiveCollection.h"

namespace Quillon::Common::Extensions {

namespace Detail {
inline void WarnEmptyRandom() {
    Engine::Debug::LogWarning("Trying to get random from empty collection!");
}
}  // namespace Detail

class IListExtension {
public:
    template <class T>
    static T GetFirst(const std::vector<T>& list) {
        if (list.empty()) return Empty<T>("GetFirst");
        return list.front();
    }
    template <class T>
    static T GetLast(const std::vector<T>& list) {
        if (list.empty()) return Empty<T>("GetLast");
        return list.back();
    }
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            Detail::WarnEmptyRandom();
            return T{};
        }
        return list[RandomIndex(list.size())];
    }
    template <class T>
    static T GetRandomAndRemove(std::vector<T>& list) {
        if (list.empty()) {
            Detail::WarnEmptyRandom();
            return T{};
        }
        auto at = list.begin() + static_cast<std::ptrdiff_t>(RandomIndex(list.size()));
        T value = std::move(*at);
        list.erase(at);
        return value;
    }
    // Forward Fisher-Yates: for each i, swaps with a uniform j in i..count-1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            std::size_t j = i + RandomIndex(list.size() - i);
            std::swap(list[i], list[j]);
        }
    }
    // In index order, re-reading the count each step (the action may grow or shrink the list).
    template <class T, class F>
    static void For(std::vector<T>& list, F&& action) {
        for (std::size_t i = 0; i < list.size(); ++i) action(list[i], static_cast<int>(i));
    }
    template <class T, class F>
    static void ForEach(std::vector<T>& list, F&& action) {
        for (std::size_t i = 0; i < list.size(); ++i) action(list[i]);
    }

    // Uniform in 0..count-1 (count > 0).
    static std::size_t RandomIndex(std::size_t count) {
        return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count)));
    }

private:
    template <class T>
    static T Empty(const char* operation) {
        Engine::Debug::LogWarning(std::string(operation) + ": the list is empty");
        return T{};
    }
};

class ILinkedListExtension {
public:
    template <class T>
    static T RandomElement(const std::list<T>& list) {
        auto node = RandomNode(list);
        return node == list.end() ? T{} : *node;
    }
    // Removes the first node holding the drawn value.
    template <class T>
    static T GetRandomAndRemove(std::list<T>& list) {
        auto node = RandomNode(list);
        if (node == list.end()) return T{};
        T value = *node;
        auto first = std::find(list.begin(), list.end(), value);
        list.erase(first);
        return value;
    }
    template <class T, class F>
    static void ForEach(const std::list<T>& list, F&& action) {
        for (const T& item : list) action(item);
    }

private:
    template <class T>
    static typename std::list<T>::const_iterator RandomNode(const std::list<T>& list) {
        if (list.empty()) {
            Detail::WarnEmptyRandom();
            return list.end();
        }
        std::size_t n = IListExtension::RandomIndex(list.size());
        auto node = list.begin();
        for (std::size_t i = 0; i < n && node != list.end(); ++i) ++node;
        if (node == list.end()) Engine::Debug::LogWarning("Couldn't get random element.'");
        return node;
    }
};

class QueueExtension {
public:
    // Front to back.
    template <class T, class F>
    static void ForEach(const std::deque<T>& queue, F&& action) {
        for (const T& item : queue) action(item);
    }
};

class ReactiveCollectionExtensions {
public:
    template <class T, class F>
    static void ForEach(const Engine::Rx::ReactiveCollection<T>& collection, F&& action) {
        for (int i = 0; i < collection.Count(); ++i) action(collection[i]);
    }
    // Once for every pair of positions i < j, with (item i, item j), i outer.
    template <class T, class F>
    static void ForEachPair(const Engine::Rx::ReactiveCollection<T>& collection, F&& action) {
        for (int i = 0; i < collection.Count(); ++i) {
            for (int j = i + 1; j < collection.Count(); ++j) action(collection[i], collection[j]);
        }
    }
};

}  // namespace Quillon::Common::Extensions
