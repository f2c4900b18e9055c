/*
 * Keeps the list of effects that an owner has spawned from a pool and still holds. Spawn adds to
 * it; TakeBack and ForgetReturned shrink it.
 */
#include "game/combat/effects/OwnedEffects.h"

#include <algorithm>

#include "common/core/Pool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/effects/FXController.h"

namespace Rooftop::Combat {

Engine::GameObject* OwnedEffects::Spawn(Engine::Vector3 position) {
    Engine::GameObject* fx = _pool ? _pool->Spawn() : nullptr;
    if (!fx) return nullptr;
    fx->transform()->SetPosition(position);
    _active.push_back(fx);
    return fx;
}

bool OwnedEffects::TakeBack(FXController* fx) {
    // Several owners can hear the same announcement, so the list decides whose effect it is. `fx`
    // must not be null.
    auto it = std::find(_active.begin(), _active.end(), fx->gameObject());
    if (it == _active.end()) return false;
    _active.erase(it);
    if (_pool) _pool->Unspawn(fx->gameObject());
    return true;
}

// A stale entry could match an effect since lent to another owner, and TakeBack would then claim
// it. Without a pool the whole list is dropped.
void OwnedEffects::ForgetReturned() {
    _active.erase(std::remove_if(_active.begin(), _active.end(),
                                 [this](Engine::GameObject* fx) { return !_pool || !_pool->Contains(fx); }),
                  _active.end());
}

}  // namespace Rooftop::Combat
