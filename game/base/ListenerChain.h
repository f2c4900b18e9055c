#pragma once
// The listeners of one event name and payload shape, like a multicast delegate. A trigger runs
// over the listeners subscribed before it began, whatever they subscribe or unsubscribe
// meanwhile: one added during a trigger is first called by the next one, one removed during a
// trigger is still called by it. Copies share the listeners (a copy is a handle), so a trigger
// holding one keeps them alive even if the bus that stored the chain is destroyed under it.
// Triggering allocates nothing; subscribing reuses the storage freed by earlier unsubscribing,
// so a pooled object that subscribes on each spawn allocates nothing once warm.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "game/base/EventListener.h"

namespace Rooftop::Flow {

template <class... Args>
class ListenerChain {
public:
    using Listener = EventListener<Args...>;

    // Appends `listener`; it is called from the next trigger on.
    void Add(const Listener& listener) {
        if (!_state) _state = std::make_shared<State>();
        State& s = *_state;
        if (s.running == 0) s.Compact();  // listeners of destroyed objects are dropped on the way
        s.slots.push_back({listener, ++s.clock, kNever});
        ++s.present;
    }

    // Removes the last occurrence of an equal listener (nothing when there is none). A trigger
    // already running still calls it.
    void Remove(const Listener& listener) {
        if (!_state) return;
        State& s = *_state;
        for (auto it = s.slots.rbegin(); it != s.slots.rend(); ++it) {
            if (it->removed != kNever || !(it->listener == listener)) continue;
            it->removed = ++s.clock;
            --s.present;
            if (s.running == 0) {
                s.Compact();
            } else {
                s.removedWhileRunning = true;
            }
            return;
        }
    }

    // Calls every live listener in subscription order.
    void Invoke(const Args&... args) const {
        if (!_state) return;
        const std::shared_ptr<State> keep = _state;  // a listener may drop the last other handle
        State& s = *keep;
        const std::uint64_t now = ++s.clock;
        Running running(s);
        // Slots added during the call come after these; none are erased while one is running.
        const std::size_t count = s.slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& slot = s.slots[i];
            if (slot.added > now || slot.removed < now || !slot.listener.IsAlive()) continue;
            // Called in place: a listener subscribing during the call may move the slots, but
            // the call has read its target, method or callable before it runs, and a moved
            // slot keeps the callable alive.
            slot.listener.Invoke(args...);
        }
    }

    // Listeners subscribed and not removed (those of destroyed objects included until dropped).
    std::size_t size() const { return _state ? _state->present : 0; }
    bool empty() const { return size() == 0; }

private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    struct Slot {
        Listener listener;
        std::uint64_t added;    // the clock when subscribed
        std::uint64_t removed;  // the clock when unsubscribed; kNever while subscribed
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t clock = 0;  // ticks on every change and trigger
        std::size_t present = 0;
        int running = 0;  // triggers in progress (nested ones included)
        bool removedWhileRunning = false;

        // Erases removed slots and those of destroyed objects, keeping the capacity.
        void Compact() {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const bool keep = slots[i].removed == kNever && slots[i].listener.IsAlive();
                if (!keep && slots[i].removed == kNever) --present;
                if (keep && kept != i) slots[kept] = std::move(slots[i]);
                if (keep) ++kept;
            }
            slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
            removedWhileRunning = false;
        }
    };
    // Counts a trigger in progress; the last one to end erases what was removed meanwhile.
    struct Running {
        explicit Running(State& state) : s(state) { ++s.running; }
        ~Running() {
            if (--s.running == 0 && s.removedWhileRunning) s.Compact();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        State& s;
    };

    std::shared_ptr<State> _state;
};

}  // namespace Rooftop::Flow
