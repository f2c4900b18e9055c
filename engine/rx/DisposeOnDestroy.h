#pragma once
// The hidden helper component behind Disposable::AddTo(gameObject): holds handles and disposes
// them when its object is destroyed (also when the object never became active). A clone starts empty.

#include "engine/core/Component.h"
#include "engine/rx/CompositeDisposable.h"

namespace Engine::Rx {

class DisposeOnDestroy final : public Component {
public:
    DisposeOnDestroy() = default;
    DisposeOnDestroy(const DisposeOnDestroy& other) : Component(other) {}

    void Add(Disposable handle) { _handles.Add(std::move(handle)); }
    std::size_t Count() const { return _handles.Count(); }

protected:
    void OnDestroy() override { _handles.Dispose(); }

private:
    CompositeDisposable _handles;
};

}  // namespace Engine::Rx
