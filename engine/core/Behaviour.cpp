/*
 * Turns a behaviour's enabled switch into scene activation, and hands its routines to the
 * runtime's scheduler with itself as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the scene is called, because WantsEnable and isActiveAndEnabled read it; on an
    // inactive object only the flag changes.
    _enabled = enabled;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) return;
    if (enabled) {
        Scene::Current().ActivateComponent(this);
    } else {
        Scene::Current().DeactivateComponent(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && Component::isActiveAndEnabled();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    Runtime::Current().routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().routines().StopAll(this);
}

}  // namespace Engine
