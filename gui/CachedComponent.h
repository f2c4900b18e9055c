#pragma once
// One cached sibling lookup: returns the cached component while it lives, otherwise looks it up
// on the owner's scene object and caches the answer, even an empty one. A missing component is
// therefore looked up again on every call and cached as soon as it exists; a destroyed one is
// fetched again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Brimlow::Gui {

template <class T>
class CachedComponent {
public:
    T* Get(const Engine::Component& owner) {
        if (T* live = _cache.Get()) return live;
        _cache.Reset(owner.gameObject() ? owner.gameObject()->GetComponent<T>() : nullptr);
        return _cache.Get();
    }

private:
    Engine::Ref<T> _cache;
};

}  // namespace Brimlow::Gui
