/*
 * Builds each operator by wrapping its source in `Create` with a lambda that runs at subscription.
 * That lambda subscribes a `Relay` around the downstream observer, so a value passes from the
 * source through the operator's own lambda to `down`. State such as the throttle's deadline is
 * made inside the `Create` lambda, so subscribers do not share it. The two timed operators look up
 * the current `FrameScheduler` when a value arrives, and without one the value is dropped.
 */
#pragma once
// The stream operators (included by Observable.h). Each returns a new cold stream that
// subscribes to its source once per subscriber.

#include "engine/core/ClockDue.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Observable.h"

namespace Engine::Rx {

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::Where(std::function<bool(const T&)> predicate) const {
    // The lambda below keeps this view and not `this`, so the object the operator was called on
    // may be gone by the time someone subscribes. The view of a `Subject` or `ReactiveProperty` is
    // weak: subscribing after its death gives an empty `Disposable` and no values.
    Observable<T> source = self().AsObservable();
    return Observable<T>::Create([source, predicate](const ObserverPtr<T>& down) {
        return source.Subscribe(Relay<T>(down, [predicate](const T& v, IObserver<T>& d) {
            if (predicate(v)) d.OnNext(v);
        }));
    });
}

template <class Derived, class T>
template <class F>
Observable<std::invoke_result_t<F, const T&>> ObservableOperators<Derived, T>::Select(F map) const {
    using U = std::invoke_result_t<F, const T&>;
    Observable<T> source = self().AsObservable();
    return Observable<U>::Create([source, map](const ObserverPtr<U>& down) {
        return source.Subscribe(Relay<T>(down, [map](const T& v, IObserver<U>& d) { d.OnNext(map(v)); }));
    });
}

template <class Derived, class T>
template <class D>
auto ObservableOperators<Derived, T>::OfType() const {
    using U = typename PointerCast<T>::template Result<D>;
    Observable<T> source = self().AsObservable();
    return Observable<U>::Create([source](const ObserverPtr<U>& down) {
        return source.Subscribe(Relay<T>(down, [](const T& v, IObserver<U>& d) {
            // The declaration is also the test: a value whose cast gives null is dropped.
            if (U cast = PointerCast<T>::template Cast<D>(v)) d.OnNext(cast);
        }));
    });
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::First() const {
    Observable<T> source = self().AsObservable();
    return Observable<T>::Create([source](const ObserverPtr<T>& down) {
        return source.Subscribe(Relay<T>(
            down,
            [](const T& v, IObserver<T>& d) {
                // The value goes out before the completion, since a finished observer would ignore
                // it.
                d.OnNext(v);
                d.OnCompleted();
            },
            [](IObserver<T>& d) { d.OnError(MakeError("First: the stream completed without a value")); }));
    });
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::ThrottleFirst(double seconds, TimeKind kind) const {
    Observable<T> source = self().AsObservable();
    return Observable<T>::Create([source, seconds, kind](const ObserverPtr<T>& down) {
        // Minus infinity lets the first value through whatever the clock reads.
        double openAt = -std::numeric_limits<double>::infinity();
        return source.Subscribe(Relay<T>(down, [seconds, kind, openAt](const T& v, IObserver<T>& d) mutable {
            FrameScheduler* scheduler = FrameScheduler::Current();
            if (!scheduler) return;
            double now = scheduler->Now(kind);
            if (!ClockReached(now, openAt)) return;
            // Only a value that passes moves the deadline. With `seconds` 0.5 and values at 1.0,
            // 1.2 and 1.6, the first passes and sets 1.5, the second is dropped, and the third
            // passes and sets 2.1.
            openAt = now + seconds;
            d.OnNext(v);
        }));
    });
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::Delay(double seconds, TimeKind kind) const {
    Observable<T> source = self().AsObservable();
    return Observable<T>::Create([source, seconds, kind](const ObserverPtr<T>& down) {
        // Pending deliveries are not cancelled one by one: once the subscription is disposed the
        // downstream observer drops them.
        auto later = [seconds, kind](std::function<void()> deliver) {
            if (FrameScheduler* scheduler = FrameScheduler::Current())
                scheduler->Schedule(seconds, kind, std::move(deliver));
        };
        // Completion takes the same delay as the values; sent at once, it would overtake those
        // still waiting. Each delivery holds its own copy of the value and a share of `down`,
        // because `v` is only a reference for the length of the call.
        return source.Subscribe(Relay<T>(
            down, [later, down](const T& v, IObserver<T>&) { later([down, v] { down->OnNext(v); }); },
            [later, down](IObserver<T>&) { later([down] { down->OnCompleted(); }); }));
    });
}

}  // namespace Engine::Rx
