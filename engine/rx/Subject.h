#pragma once
// A stream that code pushes values into; every current subscriber receives each value, in
// subscription order. Subscribers may unsubscribe (themselves or others) and subscribe during a
// notification: removed ones get nothing more, new ones start with the next value.
// After OnError or OnCompleted the subject is finished: later subscribers are told at once.
// Destroying the subject drops its subscribers silently (no completion is sent).

#include <exception>
#include <memory>

#include "engine/core/SafeList.h"
#include "engine/rx/Observable.h"

namespace Engine::Rx {

template <class T>
class Subject : public ObservableOperators<Subject<T>, T> {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) const {
        std::shared_ptr<State> state = _state;  // a handler may destroy this subject
        if (state->finished) return;
        state->observers.ForEach([&](auto, ObserverPtr<T>& o) { o->OnNext(value); });
    }
    void OnError(const std::exception_ptr& error) const {
        Finish([&](IObserver<T>& o) { o.OnError(error); }, error);
    }
    void OnCompleted() const {
        Finish([](IObserver<T>& o) { o.OnCompleted(); }, nullptr);
    }

    Disposable SubscribeObserver(const ObserverPtr<T>& observer) const { return Attach(_state, observer); }
    Observable<T> AsObservable() const {
        return Observable<T>::Create([weak = std::weak_ptr<State>(_state)](const ObserverPtr<T>& o) -> Disposable {
            if (auto state = weak.lock()) return Attach(state, o);
            return {};
        });
    }

    bool HasObservers() const { return !_state->observers.Empty(); }
    std::size_t ObserverCount() const { return _state->observers.Count(); }
    bool isFinished() const { return _state->finished; }

private:
    using Observers = SafeList<ObserverPtr<T>>;
    struct State {
        Observers observers;
        bool finished = false;
        std::exception_ptr error;
    };
    static Disposable Attach(const std::shared_ptr<State>& state, const ObserverPtr<T>& observer) {
        if (!observer) return {};
        if (state->finished) {
            if (state->error) {
                observer->OnError(state->error);
            } else {
                observer->OnCompleted();
            }
            return {};
        }
        typename Observers::Id id = state->observers.Add(observer);
        return Disposable::Create([weak = std::weak_ptr<State>(state), id] {
            if (auto alive = weak.lock()) alive->observers.Remove(id);
        });
    }

    template <class F>
    void Finish(F&& notify, const std::exception_ptr& error) const {
        std::shared_ptr<State> state = _state;
        if (state->finished) return;
        state->finished = true;
        state->error = error;
        state->observers.ForEach([&](auto, ObserverPtr<T>& o) { notify(*o); });
        state->observers.Clear();
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Engine::Rx
