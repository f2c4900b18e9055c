#pragma once
// A value that publishes its changes. Setting an equal value publishes nothing (distinct until
// changed); a new subscriber receives the current value at once, then every change.
// IReadOnlyReactiveProperty is the view handed to code that may read and observe but not set.
// Copying copies the value only; subscribers stay with the original.

#include <concepts>
#include <memory>

#include "engine/rx/Subject.h"

namespace Engine::Rx {

template <class T>
class IReadOnlyReactiveProperty : public ObservableOperators<IReadOnlyReactiveProperty<T>, T> {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& value() const = 0;
    virtual Disposable SubscribeObserver(const ObserverPtr<T>& observer) const = 0;
    virtual Observable<T> AsObservable() const = 0;
};

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : _state(std::make_shared<State>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.value()) {}
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const override { return _state->value; }
    void SetValue(T value) {
        std::shared_ptr<State> state = _state;  // a handler may destroy this property
        if constexpr (std::equality_comparable<T>) {
            if (state->value == value) return;
        }
        state->value = std::move(value);
        T published = state->value;  // handlers may set the property again while this one is delivered
        state->changes.OnNext(published);
    }

    Disposable SubscribeObserver(const ObserverPtr<T>& observer) const override { return Attach(_state, observer); }
    Observable<T> AsObservable() const override {
        return Observable<T>::Create([weak = std::weak_ptr<State>(_state)](const ObserverPtr<T>& o) -> Disposable {
            if (auto state = weak.lock()) return Attach(state, o);
            return {};
        });
    }
    std::size_t ObserverCount() const { return _state->changes.ObserverCount(); }

private:
    struct State {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        Subject<T> changes;
    };
    static Disposable Attach(const std::shared_ptr<State>& state, const ObserverPtr<T>& observer) {
        if (!observer) return {};
        Disposable subscription = state->changes.SubscribeObserver(observer);
        T current = state->value;
        observer->OnNext(current);
        return subscription;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
