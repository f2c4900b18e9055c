#pragma once
// Cancellation: a source cancels once; its tokens tell the tasks that hold them. A task waiting
// with a cancelled token is resumed at once and ends with the Canceled status (TaskCanceled is
// thrown inside it, so its cleanup runs). A source can be tied to a composite or scene object
// like any subscription: disposing that handle cancels the source.

#include <exception>
#include <functional>
#include <memory>

#include "engine/core/SafeList.h"
#include "engine/rx/CompositeDisposable.h"

namespace Engine::Tasks {

// Thrown inside a task whose wait was cancelled; a task that ends with it is Canceled, not failed.
class TaskCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "the task was cancelled"; }
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on cancellation, at once if already cancelled; disposing the handle unregisters it.
    Rx::Disposable Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        SafeList<std::function<void()>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

// Copies share one source.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    // Cancels once: registered callbacks run now, in registration order; later calls do nothing.
    void Cancel() const;
    bool IsCancellationRequested() const { return _state->cancelled; }

    // A handle whose disposal cancels this source.
    Rx::Disposable AsDisposable() const;
    const CancellationTokenSource& AddTo(Rx::CompositeDisposable& composite) const;
    const CancellationTokenSource& AddTo(GameObject* gameObject) const;

private:
    std::shared_ptr<CancellationToken::State> _state;
};

}  // namespace Engine::Tasks
