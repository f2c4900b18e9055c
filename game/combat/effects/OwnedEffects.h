#pragma once
// The pooled effects one owner (a gun mount, a barrel) has spawned and not yet taken back: the
// owner spawns them here and, on "EffectStopped", returns its own to their pool. An effect no
// owner takes back returns itself (see FXController).

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Combat {

class FXController;

class OwnedEffects {
public:
    // The pool effects are spawned from and returned to; may be null (nothing spawns).
    void SetPool(Quillon::Common::Pool* pool) { _pool = pool; }
    Quillon::Common::Pool* pool() const { return _pool; }
    void Reserve(std::size_t count) { _active.reserve(count); }

    // An effect from the pool, active at `position` (world units) and remembered; null without one.
    Engine::GameObject* Spawn(Engine::Vector3 position);
    // Returns `fx` to the pool when this owner spawned it; false (untouched) for another's.
    bool TakeBack(FXController* fx);
    // Forgets the effects that went back to their pool by themselves (stopped while the owner
    // did not listen).
    void ForgetReturned();

    std::size_t size() const { return _active.size(); }

private:
    Quillon::Common::Pool* _pool = nullptr;
    std::vector<Engine::GameObject*> _active;
};

}  // namespace Rooftop::Combat
