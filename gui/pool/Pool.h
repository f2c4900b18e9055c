#pragma once
// Recycles repeated interface elements (list items, messages): free instances wait inactive
// under the pool's parent; spawned ones are handed out. The pool owns its instances and never
// destroys one. It sends no IPoolable notifications: callers do when they need them.

#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Brimlow::Gui::GuiPool {

class Pool {
public:
    Pool(Engine::GameObject* templateObject, Engine::Transform* parent);

    Engine::GameObject* Spawn();
    // The instance's T component, placed under `parent` at a zero pose; with `saveOffests` the
    // template's rectangle offsets too.
    template <class T>
    T* SpawnInParent(Engine::Transform* parent, bool saveOffests) {
        Engine::GameObject* instance = SpawnPlaced(parent, saveOffests);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    void Unspawn(Engine::GameObject* instance);
    void Allocate(int count);

    std::size_t FreeCount() const { return _freeObjects.size(); }
    std::size_t SpawnedCount() const { return _spawnedObjects.size(); }

private:
    Engine::GameObject* SpawnPlaced(Engine::Transform* parent, bool saveOffests);

    Engine::Ref<Engine::GameObject> _template;
    Engine::Ref<Engine::Transform> _parent;
    std::vector<Engine::Ref<Engine::GameObject>> _freeObjects;
    std::unordered_set<const Engine::GameObject*> _spawnedObjects;
};

// Added to every instance a Pool makes: the way back to it.
class PoolComponent : public Engine::Behaviour {
public:
    PoolComponent() = default;
    PoolComponent(const PoolComponent&) = default;
    Pool* OwnerPool = nullptr;  // the pool outlives its instances
    void Unspawn();
};

}  // namespace Brimlow::Gui::GuiPool
