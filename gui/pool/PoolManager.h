#pragma once
// One pool per template, made on first use, their free instances kept under the manager's
// scene object ("PoolManager", made on first use).

#include <memory>
#include <unordered_map>

#include "common/core/Singleton.h"
#include "gui/pool/Pool.h"

namespace Brimlow::Gui::GuiPool {

class PoolManager : public Engine::Behaviour {
public:
    PoolManager() = default;
    PoolManager(const PoolManager&) : Engine::Behaviour() {}

    static Engine::GameObject* Spawn(Engine::GameObject* templateObject);
    // An object that no pool made is destroyed.
    static void Unspawn(Engine::GameObject* instance);
    static Pool* GetPool(Engine::GameObject* templateObject);

private:
    static PoolManager* Instance();
    using Live = Quillon::Common::InfoSystems::SystemImplementation::SingleInstance<PoolManager>;
    std::unordered_map<const Engine::GameObject*, std::unique_ptr<Pool>> _pools;
};

}  // namespace Brimlow::Gui::GuiPool
