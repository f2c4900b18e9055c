#pragma once
// An immutable chain of listeners of one payload shape, like a multicast delegate: combining or
// removing makes a new chain and leaves the old one as it was. A trigger therefore runs over the
// chain it read before the call, whatever its listeners subscribe or unsubscribe meanwhile.

#include <memory>
#include <vector>

#include "game/flow/EventListener.h"

namespace Rooftop::Flow {

template <class... Args>
class ListenerChain {
public:
    using Listener = EventListener<Args...>;

    // This chain with `listener` appended (listeners of destroyed objects are dropped on the way).
    ListenerChain Combine(const Listener& listener) const {
        auto next = std::make_shared<std::vector<Listener>>();
        if (_listeners) {
            next->reserve(_listeners->size() + 1);
            for (const Listener& l : *_listeners) {
                if (l.IsAlive()) next->push_back(l);
            }
        }
        next->push_back(listener);
        return ListenerChain(std::move(next));
    }

    // This chain without the last occurrence of an equal listener (unchanged when there is none).
    ListenerChain Remove(const Listener& listener) const {
        if (!_listeners) return *this;
        for (auto it = _listeners->rbegin(); it != _listeners->rend(); ++it) {
            if (!(*it == listener)) continue;
            auto next = std::make_shared<std::vector<Listener>>(*_listeners);
            next->erase(next->begin() + (_listeners->rend() - it - 1));
            return ListenerChain(std::move(next));
        }
        return *this;
    }

    // Calls every live listener in subscription order. Call it on a copy of a stored chain (a
    // copy is cheap): the copy keeps the listeners alive while they re-subscribe.
    void Invoke(const Args&... args) const {
        if (!_listeners) return;
        for (const Listener& l : *_listeners) {
            if (l.IsAlive()) l.Invoke(args...);
        }
    }

    std::size_t size() const { return _listeners ? _listeners->size() : 0; }
    bool empty() const { return size() == 0; }

    ListenerChain() = default;

private:
    explicit ListenerChain(std::shared_ptr<const std::vector<Listener>> listeners)
        : _listeners(std::move(listeners)) {}

    std::shared_ptr<const std::vector<Listener>> _listeners;
};

}  // namespace Rooftop::Flow
