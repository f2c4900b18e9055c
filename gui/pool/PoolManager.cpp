/*
 * Maps each template object to its own pool and sends instances back through the pool recorded in
 * their PoolComponent, so returning one needs no template.
 */
#include "gui/pool/PoolManager.h"

namespace Brimlow::Gui::GuiPool {

PoolManager* PoolManager::Instance() {
    if (PoolManager* live = Live::Get()) return live;
    PoolManager* made = Engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    Live::Set(made);
    return made;
}

Pool* PoolManager::GetPool(Engine::GameObject* templateObject) {
    PoolManager* manager = Instance();
    // The lookup inserts an empty pointer for a new template, and the next line fills it through
    // this same reference.
    std::unique_ptr<Pool>& pool = manager->_pools[templateObject];
    if (!pool) pool = std::make_unique<Pool>(templateObject, manager->transform());
    return pool.get();
}

Engine::GameObject* PoolManager::Spawn(Engine::GameObject* templateObject) {
    return GetPool(templateObject)->Spawn();
}

void PoolManager::Unspawn(Engine::GameObject* instance) {
    if (!instance) return;
    auto* owner = instance->GetComponent<PoolComponent>();
    if (!owner || !owner->OwnerPool) {
        Engine::Object::Destroy(instance);
        return;
    }
    owner->OwnerPool->Unspawn(instance);
}

}  // namespace Brimlow::Gui::GuiPool
