/*
 * Implements releasing and grouping of handles. Create wraps an action in a shared target, and the
 * AddTo overloads pass a copy of the handle to an owner: a composite directly, or a game object
 * through a DisposeOnDestroy component, whose own composite is disposed in OnDestroy.
 */
#include "engine/rx/Disposable.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/DisposeOnDestroy.h"

namespace Engine::Rx {
namespace {

// Runs its action once; the action is moved out first so that a re-entrant Dispose is a no-op.
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        std::function<void()> action = std::exchange(_action, nullptr);
        if (action) action();
    }

private:
    std::function<void()> _action;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

void Disposable::Dispose() const {
    if (_target) _target->Dispose();
}

const Disposable& Disposable::AddTo(CompositeDisposable& composite) const {
    composite.Add(*this);
    return *this;
}

const Disposable& Disposable::AddTo(GameObject* gameObject) const {
    if (!gameObject) {
        Dispose();
        return *this;
    }
    auto* holder = gameObject->GetComponent<DisposeOnDestroy>();
    // The holder is added on first use, and later handles tied to the same object find and share
    // it.
    if (!holder) holder = gameObject->AddComponent<DisposeOnDestroy>();
    holder->Add(*this);
    return *this;
}

const Disposable& Disposable::AddTo(Component* component) const {
    return AddTo(component ? component->gameObject() : nullptr);
}

void CompositeDisposable::Add(Disposable handle) {
    if (_disposed) {
        handle.Dispose();
        return;
    }
    _handles.push_back(std::move(handle));
}

void CompositeDisposable::Clear() {
    // Swapped out first: a disposal may add to or clear this composite again.
    std::vector<Disposable> handles;
    handles.swap(_handles);
    for (const Disposable& h : handles) h.Dispose();
}

void CompositeDisposable::Dispose() {
    // Set before Clear, so that a handle added by a running disposal is disposed in Add at once
    // instead of being stored in a composite that is already finished.
    _disposed = true;
    Clear();
}

}  // namespace Engine::Rx
