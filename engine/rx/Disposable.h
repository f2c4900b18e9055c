#pragma once
// A handle to something that can be released once: a subscription, a timer, a registration.
// Copies share the same target; disposing any copy disposes it, and disposing again does nothing.
// Dropping a handle does not dispose: subscriptions live until disposed or their source ends.

#include <functional>
#include <memory>

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Engine::Rx {

class CompositeDisposable;

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) : _target(std::move(target)) {}

    // A handle that releases nothing.
    static Disposable Empty() { return {}; }
    // Runs `action` on the first Dispose only.
    static Disposable Create(std::function<void()> action);

    void Dispose() const;
    explicit operator bool() const { return static_cast<bool>(_target); }

    // Ties the handle to a composite's lifetime (disposed at once if the composite is disposed).
    const Disposable& AddTo(CompositeDisposable& composite) const;
    // Ties the handle to a scene object: disposed when the object is destroyed, at once if null.
    const Disposable& AddTo(GameObject* gameObject) const;
    const Disposable& AddTo(Component* component) const;

private:
    std::shared_ptr<IDisposable> _target;
};

}  // namespace Engine::Rx
