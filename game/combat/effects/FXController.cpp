#include "game/combat/effects/FXController.h"

#include "common/core/GamePoolManager.h"
#include "engine/core/GameObject.h"
#include "game/base/EventManager.h"

namespace Rooftop::Combat {

void FXController::OnParticleSystemStopped() {
    Flow::EventManager::TriggerEvent<FXController*>(EffectStopped_Event, this);
    // No owner took it back (its owner is inactive, or it has none): it goes home by itself, so
    // that the pool never loses it. An object no pool handed out is left alone.
    if (gameObject()->activeSelf()) Quillon::Common::GamePoolManager::Unspawn(gameObject());
}

}  // namespace Rooftop::Combat
