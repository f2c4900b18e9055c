#pragma once
// Tells every IPoolable component under a root (inactive ones included, in hierarchy order)
// that the root was handed out or taken back.

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::GuiPool {

class PoolableUtils {
public:
    static void NotifySpawn(Engine::GameObject* root);
    static void NotifyUnspawn(Engine::GameObject* root);
};

}  // namespace Brimlow::Gui::GuiPool
