/*
 * Delivers cancellation through state shared by a source and its tokens: Register adds callbacks
 * to it, and Cancel sets the flag and then runs them.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/rx/Observer.h"

namespace Engine::Tasks {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw TaskCanceled();
}

Rx::Disposable CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    auto id = _state->callbacks.Add(std::move(callback));
    // The weak pointer lets a handle outlive the state; disposing it then does nothing.
    return Rx::Disposable::Create([weak = std::weak_ptr<State>(_state), id] {
        if (auto state = weak.lock()) state->callbacks.Remove(id);
    });
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}

void CancellationTokenSource::Cancel() const {
    // This copy keeps the state alive if a callback destroys the source.
    std::shared_ptr<CancellationToken::State> state = _state;
    if (state->cancelled) return;
    // Set before the callbacks run, so a nested Cancel returns at once and a nested Register calls
    // its callback immediately.
    state->cancelled = true;
    state->callbacks.ForEach([](auto, std::function<void()>& callback) {
        try {
            callback();
        } catch (...) {
            Rx::ReportUnhandled(std::current_exception(), "a cancellation callback");
        }
    });
    state->callbacks.Clear();
}

Rx::Disposable CancellationTokenSource::AsDisposable() const {
    // The captured copy shares the state, so the handle still cancels after the original source is
    // gone.
    return Rx::Disposable::Create([source = *this] { source.Cancel(); });
}

const CancellationTokenSource& CancellationTokenSource::AddTo(Rx::CompositeDisposable& composite) const {
    AsDisposable().AddTo(composite);
    return *this;
}

const CancellationTokenSource& CancellationTokenSource::AddTo(GameObject* gameObject) const {
    AsDisposable().AddTo(gameObject);
    return *this;
}

}  // namespace Engine::Tasks
