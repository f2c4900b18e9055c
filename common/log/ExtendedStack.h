#pragma once
// A bounded stack over a doubly linked list: newest item at the head, enumerated newest first.
// Invariant: after a push returns it never holds more than its bound; the oldest item goes first.

#include <algorithm>
#include <functional>
#include <list>
#include <vector>

namespace Brimlow::Utils {

template <class T>
class ExtendedStack {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    explicit ExtendedStack(int maxSize) : m_MaxSize(maxSize) {}

    void Push(T item) {
        m_InternalCollection.push_front(std::move(item));
        while (static_cast<int>(m_InternalCollection.size()) > m_MaxSize && !m_InternalCollection.empty()) {
            m_InternalCollection.pop_back();
        }
    }

    void Clear() { m_InternalCollection.clear(); }

    // Removes every item the predicate holds for (everything without one). The predicate runs over
    // a snapshot, newest to oldest, so it may push onto or clear this stack while it runs.
    void RemoweAll(const std::function<bool(const T&)>& predicate = {}) {
        if (!predicate) {
            Clear();
            return;
        }
        std::vector<T> snapshot(m_InternalCollection.begin(), m_InternalCollection.end());
        for (const T& item : snapshot) {
            if (!predicate(item)) continue;
            auto found = std::find(m_InternalCollection.begin(), m_InternalCollection.end(), item);
            if (found != m_InternalCollection.end()) m_InternalCollection.erase(found);
        }
    }

    int Count() const { return static_cast<int>(m_InternalCollection.size()); }
    int MaxSize() const { return m_MaxSize; }
    const_iterator begin() const { return m_InternalCollection.begin(); }
    const_iterator end() const { return m_InternalCollection.end(); }

private:
    const int m_MaxSize;
    std::list<T> m_InternalCollection;
};

}  // namespace Brimlow::Utils
