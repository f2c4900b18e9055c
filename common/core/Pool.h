#pragma once
// Recycles clones of one template object so that play creates and destroys nothing once warm.
// Invariant: every live instance the pool made is either free (inactive, on the free stack) or
// handed out (marked spawned), never both. Instances destroyed elsewhere are dropped, not handed
// out again. Nothing is ever destroyed by a pool, and a warm pool allocates no memory.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace Quillon::Common {

class Pool {
public:
    // Nothing is created until asked. `parent` is where instances are made and put back.
    Pool(Engine::GameObject* templateObject, Engine::Transform* parent);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Makes `count` inactive instances under the parent, ready to be handed out.
    void Allocate(int count);
    // The instance put back last (made when none is free), activated. It keeps the parent and
    // pose it had: the caller places it. Null only when the template itself was destroyed.
    Engine::GameObject* Spawn();
    // Puts a handed-out instance back under the parent (keeping its world pose) and deactivates
    // it; anything else is refused with an error and left untouched.
    void Unspawn(Engine::GameObject* go);
    // Whether the instance is handed out by this pool now (free instances do not count).
    bool Contains(const Engine::GameObject* instance) const;

private:
    const Engine::Ref<Engine::GameObject> _template;
    const Engine::Ref<Engine::Transform> _parent;
    std::vector<Engine::Ref<Engine::GameObject>> _freeObjects;  // a stack: back is handed out first
    // Every instance made, keyed by address, with whether it is handed out now (the spawned set, as
    // flags so that hand-out and return allocate nothing). The handle tells a live instance from a
    // dead one at the same address.
    struct Instance {
        Engine::Ref<Engine::GameObject> object;
        bool spawned = false;
    };
    std::unordered_map<const Engine::GameObject*, Instance> _instances;
};

}  // namespace Quillon::Common
