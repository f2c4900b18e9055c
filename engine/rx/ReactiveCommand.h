#pragma once
// A command that code executes and others subscribe to: Execute notifies the subscribers in
// subscription order, unless the command cannot execute now, in which case it does nothing.
// `ReactiveCommand<>` carries no payload (Execute()); `ReactiveCommand<T>` carries a T.
// The can-execute flag is an observable property, set directly or mirrored from a source stream.

#include "engine/rx/ReactiveProperty.h"

namespace Engine::Rx {

template <class T = Unit>
class ReactiveCommand : public ObservableOperators<ReactiveCommand<T>, T> {
public:
    ReactiveCommand() = default;
    // Can-execute follows `canExecuteSource`, starting at `initial`.
    explicit ReactiveCommand(const Observable<bool>& canExecuteSource, bool initial = true) {
        _canExecute->SetValue(initial);
        _source = canExecuteSource.Subscribe([weak = std::weak_ptr<ReactiveProperty<bool>>(_canExecute)](bool can) {
            if (auto flag = weak.lock()) flag->SetValue(can);
        });
    }
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;
    ~ReactiveCommand() { _source.Dispose(); }

    // True when the subscribers were notified.
    bool Execute(const T& parameter) const {
        if (!_canExecute->value()) return false;
        _trigger.OnNext(parameter);
        return true;
    }
    bool Execute() const requires std::is_same_v<T, Unit> { return Execute(Unit{}); }

    const IReadOnlyReactiveProperty<bool>& CanExecute() const { return *_canExecute; }
    void SetCanExecute(bool can) { _canExecute->SetValue(can); }

    Disposable SubscribeObserver(const ObserverPtr<T>& observer) const { return _trigger.SubscribeObserver(observer); }
    Observable<T> AsObservable() const { return _trigger.AsObservable(); }

private:
    Subject<T> _trigger;
    std::shared_ptr<ReactiveProperty<bool>> _canExecute = std::make_shared<ReactiveProperty<bool>>(true);
    Disposable _source;  // mirrors the can-execute source stream, when there is one
};

}  // namespace Engine::Rx
