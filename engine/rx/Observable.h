#pragma once
// A stream of values that observers subscribe to. `Observable<T>::Create` builds one from a
// subscribe function; every subscription gets its own run of it. The contract each subscriber
// sees: values, then at most one error or completion, after which nothing more arrives and the
// upstream subscription is released. Disposing the returned handle stops delivery at once.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/TimeKind.h"

namespace Engine::Rx {

template <class T>
class Observable;

// Holds the upstream subscription of one subscriber; disposed before it is known, it releases
// the upstream as soon as it arrives.
class SubscriptionSlot final : public IDisposable {
public:
    void Set(Disposable upstream) {
        if (_disposed) {
            upstream.Dispose();
        } else {
            _upstream = std::move(upstream);
        }
    }
    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        Disposable upstream = std::exchange(_upstream, Disposable{});
        upstream.Dispose();
    }
    bool isDisposed() const { return _disposed; }

private:
    Disposable _upstream;
    bool _disposed = false;
};

// Stops delivery after a terminal notification or disposal, and releases the upstream then.
template <class T>
class DetachingObserver final : public IObserver<T> {
public:
    DetachingObserver(ObserverPtr<T> downstream, std::shared_ptr<SubscriptionSlot> slot)
        : _downstream(std::move(downstream)), _slot(std::move(slot)) {}
    void OnNext(const T& value) override {
        if (!_slot->isDisposed()) _downstream->OnNext(value);
    }
    void OnError(const std::exception_ptr& error) override {
        Terminate([&](IObserver<T>& d) { d.OnError(error); });
    }
    void OnCompleted() override {
        Terminate([](IObserver<T>& d) { d.OnCompleted(); });
    }

private:
    template <class F>
    void Terminate(F&& notify) {
        if (_slot->isDisposed()) return;
        ObserverPtr<T> downstream = _downstream;  // the slot's release may drop this observer
        std::shared_ptr<SubscriptionSlot> slot = _slot;
        slot->Dispose();
        notify(*downstream);
    }
    ObserverPtr<T> _downstream;
    std::shared_ptr<SubscriptionSlot> _slot;
};

// An observer that hands each value to a function together with the downstream observer and
// passes errors on; completion goes to `onCompleted(downstream)`.
template <class T, class U, class FNext, class FDone>
class RelayObserver final : public IObserver<T> {
public:
    RelayObserver(ObserverPtr<U> downstream, FNext onNext, FDone onCompleted)
        : _downstream(std::move(downstream)), _onNext(std::move(onNext)), _onCompleted(std::move(onCompleted)) {}
    // What the operator's function throws goes downstream as the stream's error.
    void OnNext(const T& value) override {
        try {
            _onNext(value, *_downstream);
        } catch (...) {
            _downstream->OnError(std::current_exception());
        }
    }
    void OnError(const std::exception_ptr& error) override { _downstream->OnError(error); }
    void OnCompleted() override { _onCompleted(*_downstream); }

private:
    ObserverPtr<U> _downstream;
    FNext _onNext;
    FDone _onCompleted;
};

template <class T, class U, class FNext>
ObserverPtr<T> Relay(ObserverPtr<U> downstream, FNext onNext) {
    auto done = [](IObserver<U>& d) { d.OnCompleted(); };
    return std::make_shared<RelayObserver<T, U, FNext, decltype(done)>>(std::move(downstream), std::move(onNext), done);
}
template <class T, class U, class FNext, class FDone>
ObserverPtr<T> Relay(ObserverPtr<U> downstream, FNext onNext, FDone onCompleted) {
    return std::make_shared<RelayObserver<T, U, FNext, FDone>>(std::move(downstream), std::move(onNext),
                                                               std::move(onCompleted));
}

template <class T>
struct PointerCast;  // OfType over raw or shared pointers
template <class B>
struct PointerCast<B*> {
    template <class D>
    using Result = D*;
    template <class D>
    static D* Cast(B* p) {
        return dynamic_cast<D*>(p);
    }
};
template <class B>
struct PointerCast<std::shared_ptr<B>> {
    template <class D>
    using Result = std::shared_ptr<D>;
    template <class D>
    static std::shared_ptr<D> Cast(const std::shared_ptr<B>& p) {
        return std::dynamic_pointer_cast<D>(p);
    }
};

// Subscribing and the operators, shared by every kind of stream (observables, subjects,
// properties, commands). `Derived` provides SubscribeObserver and AsObservable.
template <class Derived, class T>
class ObservableOperators {
public:
    using ErrorFn = std::function<void(const std::exception_ptr&)>;

    Disposable Subscribe(const ObserverPtr<T>& observer) const { return self().SubscribeObserver(observer); }
    template <class F>
    requires(!std::is_convertible_v<F, ObserverPtr<T>>) Disposable
        Subscribe(F&& onNext, ErrorFn onError = {}, std::function<void()> onCompleted = {})
    const {
        return self().SubscribeObserver(
            MakeObserver<T>(std::forward<F>(onNext), std::move(onError), std::move(onCompleted)));
    }

    // Values for which `predicate` holds.
    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Each value mapped through `map`.
    template <class F>
    Observable<std::invoke_result_t<F, const T&>> Select(F map) const;
    // Pointer values that are (or derive from) D, as pointers to D.
    template <class D>
    auto OfType() const;
    // The first value, then completion; an error if the stream completes without a value.
    Observable<T> First() const;
    // Passes a value, then drops values until `seconds` have passed on the clock.
    Observable<T> ThrottleFirst(double seconds, TimeKind kind = TimeKind::Scaled) const;
    // Every value and the completion, `seconds` later on the clock; errors at once.
    Observable<T> Delay(double seconds, TimeKind kind = TimeKind::Scaled) const;

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

template <class T>
class Observable : public ObservableOperators<Observable<T>, T> {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(const ObserverPtr<T>&)>;

    // A stream that never emits.
    Observable() = default;
    static Observable Create(SubscribeFn subscribe) {
        Observable o;
        o._subscribe = std::move(subscribe);
        return o;
    }

    Disposable SubscribeObserver(const ObserverPtr<T>& observer) const {
        auto slot = std::make_shared<SubscriptionSlot>();
        if (_subscribe && observer) slot->Set(_subscribe(std::make_shared<DetachingObserver<T>>(observer, slot)));
        return Disposable(slot);
    }
    const Observable& AsObservable() const { return *this; }

private:
    SubscribeFn _subscribe;
};

}  // namespace Engine::Rx

#include "engine/rx/Operators.h"
