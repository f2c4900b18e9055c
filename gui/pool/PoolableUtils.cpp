/*
 * Visits an object's own components first and then its children, depth first, so a parent is told
 * before anything below it.
 */
#include "gui/pool/PoolableUtils.h"

#include "engine/core/Transform.h"
#include "gui/pool/IPoolable.h"

namespace Brimlow::Gui::GuiPool {

namespace {
template <class Call>
void EachPoolable(Engine::GameObject* root, Call call) {
    // Lets both notify calls accept null, which then does nothing.
    if (!root) return;
    for (const auto& component : root->components()) {
        if (auto* poolable = dynamic_cast<IPoolable*>(component.get())) call(*poolable);
    }
    for (Engine::Transform* child : root->transform()->children()) EachPoolable(child->gameObject(), call);
}
}  // namespace

void PoolableUtils::NotifySpawn(Engine::GameObject* root) {
    EachPoolable(root, [](IPoolable& p) { p.OnSpawn(); });
}
void PoolableUtils::NotifyUnspawn(Engine::GameObject* root) {
    EachPoolable(root, [](IPoolable& p) { p.OnUnspawn(); });
}

}  // namespace Brimlow::Gui::GuiPool
