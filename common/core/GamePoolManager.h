#pragma once
// The process-wide keeper of pools: one Pool per template object (by identity), all parented
// under the manager's own object, which survives scene loads when the manager was made on first
// use. The static calls resolve the singleton first; during shutdown it is gone, and they answer
// nothing (GetPool, Spawn) or do nothing (Unspawn).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/core/Pool.h"
#include "common/core/Singleton.h"

namespace Quillon::Common {

class GamePoolManager : public InfoSystems::SystemImplementation::Singleton<GamePoolManager> {
public:
    GamePoolManager() = default;
    // A clone starts with no pools: pools hold runtime state only.
    GamePoolManager(const GamePoolManager& other) : Singleton(other) {}

    // The pool of this template, made on first request. Null for a null template or during shutdown.
    static Pool* GetPool(Engine::GameObject* templateObject);
    // The Spawn of that template's pool.
    static Engine::GameObject* Spawn(Engine::GameObject* templateObject);
    // Gives `go` back to the first pool (in order of creation) that handed it out; an object no
    // pool handed out is ignored without a message. Searches every pool: meant for the few
    // objects that do not keep their own pool.
    static void Unspawn(Engine::GameObject* go);

private:
    Pool* PoolFor(Engine::GameObject* templateObject);

    // Pools in order of creation; the index is keyed by the template's slot and generation, which
    // no other object ever shares.
    std::vector<std::unique_ptr<Pool>> _pools;
    std::unordered_map<std::uint64_t, std::size_t> _poolIndex;
};

}  // namespace Quillon::Common
