#pragma once
// A set of handles released together. Clear() disposes the handles and stays usable;
// Dispose() disposes them and every handle added later at once. Destroying the composite disposes it.
// Copying gives a new, empty composite: subscriptions belong to the object that made them
// (components are cloned by copy and rebuild their subscriptions when enabled).

#include <vector>

#include "engine/rx/Disposable.h"

namespace Engine::Rx {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) {}
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable handle);
    void Clear();
    void Dispose();

    bool isDisposed() const { return _disposed; }
    std::size_t Count() const { return _handles.size(); }

private:
    std::vector<Disposable> _handles;
    bool _disposed = false;
};

}  // namespace Engine::Rx
