/*
 * Polls the particle system each frame and destroys the whole object, not just this component.
 */
#include "common/modules/ui/DestroyAfterPlay.h"

#include "engine/core/GameObject.h"

namespace Quillon::Common::Modules::UI {

void DestroyAfterPlay::Update() {
    Engine::ParticleSystem* ps = _ps.Get();
    if (ps && !ps->IsAlive()) Engine::Object::Destroy(gameObject());
}

}  // namespace Quillon::Common::Modules::UI
