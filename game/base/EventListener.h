#pragma once
// One listener of the event bus, taking the payload types Args (none, one, two or three) by const
// reference. A listener has an identity so that unsubscribing finds an equal one:
//   - a member function on a target: (target address and generation, target type, method);
//   - a free function: the function;
//   - a callable with an explicit owner token: the owner (one such listener per owner, name and
//     payload shape).
// A target or owner that is a scene object or component is checked before each call: once it
// has been destroyed the listener is skipped (and never equals a listener of a later object at
// the same address).

#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace Rooftop::Flow {

template <class M>
struct MethodListener;

template <class... Args>
class EventListener {
public:
    template <class T, class M>
    static EventListener Method(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Method needs a member function pointer");
        static_assert(std::is_same_v<typename MethodListener<M>::Type, EventListener>,
                      "parameters do not match the payload");
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
        EventListener l(target);
        l._identity = &typeid(MethodTag<std::remove_cv_t<T>, M>);
        std::memcpy(l._method, &method, sizeof(M));
        l._thunk = &CallMethod<T, M>;
        return l;
    }

    template <class R, class... P>
    static EventListener Function(R (*function)(P...)) {
        static_assert(std::is_same_v<EventListener<std::decay_t<P>...>, EventListener>,
                      "parameters do not match the payload");
        using F = R (*)(P...);
        static_assert(sizeof(F) <= kMethodBytes);
        EventListener l(static_cast<const void*>(nullptr));
        l._identity = &typeid(F);
        std::memcpy(l._method, &function, sizeof(F));
        l._thunk = &CallFunction<F>;
        return l;
    }

    // A callable owned by `owner`; its identity is the owner alone.
    template <class O, class F>
    static EventListener Owned(O* owner, F&& callable) {
        using Fn = std::decay_t<F>;
        EventListener l = Owned(owner);
        l._callable = std::make_shared<Fn>(std::forward<F>(callable));
        l._thunk = &CallOwned<Fn>;
        return l;
    }
    // The identity of an owned listener, for unsubscribing it.
    template <class O>
    static EventListener Owned(O* owner) {
        EventListener l(owner);
        l._identity = &typeid(OwnedTag);
        return l;
    }

    // False once the scene object it is bound to has been destroyed.
    bool IsAlive() const { return _slot == 0 || Engine::Object::IsAlive(_slot, _generation); }
    void Invoke(const Args&... args) const {
        if (_thunk) _thunk(*this, args...);
    }

    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a._target == b._target && a._slot == b._slot && a._generation == b._generation &&
               *a._identity == *b._identity && std::memcmp(a._method, b._method, kMethodBytes) == 0;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    template <class T, class M>
    struct MethodTag {};
    struct OwnedTag {};
    using Thunk = void (*)(const EventListener&, const Args&...);

    template <class T>
    explicit EventListener(T* target) : _target(const_cast<void*>(static_cast<const void*>(target))) {
        if constexpr (std::is_base_of_v<Engine::Object, std::remove_cv_t<T>>) {
            if (target) {
                _slot = target->slot();
                _generation = target->generation();
            }
        }
    }

    template <class T, class M>
    static void CallMethod(const EventListener& l, const Args&... args) {
        M method;
        std::memcpy(&method, l._method, sizeof(M));
        (static_cast<T*>(l._target)->*method)(args...);
    }
    template <class F>
    static void CallFunction(const EventListener& l, const Args&... args) {
        F function;
        std::memcpy(&function, l._method, sizeof(F));
        function(args...);
    }
    // Each thunk reads what it calls before the call: the listener may move while it runs.
    template <class Fn>
    static void CallOwned(const EventListener& l, const Args&... args) {
        const std::shared_ptr<void> keep = l._callable;  // the callable may unsubscribe itself
        (*static_cast<Fn*>(keep.get()))(args...);
    }

    Thunk _thunk = nullptr;
    void* _target = nullptr;
    std::uint32_t _slot = 0;  // 0: the target is not a scene object
    std::uint32_t _generation = 0;
    const std::type_info* _identity = &typeid(void);
    unsigned char _method[kMethodBytes] = {};
    std::shared_ptr<void> _callable;
};

// The listener type a member function pointer makes: its parameters, decayed, are the payload.
template <class R, class C, class... P>
struct MethodListener<R (C::*)(P...)> {
    using Type = EventListener<std::decay_t<P>...>;
};
template <class R, class C, class... P>
struct MethodListener<R (C::*)(P...) const> : MethodListener<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MethodListener<R (C::*)(P...) noexcept> : MethodListener<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MethodListener<R (C::*)(P...) const noexcept> : MethodListener<R (C::*)(P...)> {};

}  // namespace Rooftop::Flow
