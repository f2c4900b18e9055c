/*
 * Routes spawn requests to the pool of the given template, creating that pool on first use, and
 * routes returned objects to the pool that has them marked as handed out.
 */
#include "common/core/GamePoolManager.h"

#include "common/log/BrimlowLog.h"

namespace Quillon::Common {

Pool* GamePoolManager::GetPool(Engine::GameObject* templateObject) {
    if (!templateObject) {
        Brimlow::Utils::BrimlowLog::LogError("GamePoolManager: a pool was asked for a null template");
        return nullptr;
    }
    GamePoolManager* manager = Instance();
    return manager ? manager->PoolFor(templateObject) : nullptr;
}

Engine::GameObject* GamePoolManager::Spawn(Engine::GameObject* templateObject) {
    Pool* pool = GetPool(templateObject);
    return pool ? pool->Spawn() : nullptr;
}

void GamePoolManager::Unspawn(Engine::GameObject* go) {
    GamePoolManager* manager = Instance();
    if (!manager) return;
    for (const auto& pool : manager->_pools) {
        if (pool->Contains(go)) {
            pool->Unspawn(go);
            return;
        }
    }
}

Pool* GamePoolManager::PoolFor(Engine::GameObject* templateObject) {
    // Slot in the high half, generation in the low: slot 3, generation 2 gives 0x300000002.
    std::uint64_t key = (std::uint64_t{templateObject->slot()} << 32) | templateObject->generation();
    // The size before the push is the new pool's position. Pools are only appended, so stored
    // positions stay valid.
    auto [it, added] = _poolIndex.try_emplace(key, _pools.size());
    if (added) _pools.push_back(std::make_unique<Pool>(templateObject, transform()));
    return _pools[it->second].get();
}

}  // namespace Quillon::Common
