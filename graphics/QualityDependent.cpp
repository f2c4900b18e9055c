/*
 * Setup compares the engine's current configuration index with the threshold and switches the
 * targets to match. It runs from Start and from a listener that OnEnable places on the manager
 * once one is known.
 */
#include "graphics/QualityDependent.h"

#include "engine/render/QualitySettings.h"
#include "graphics/QualityManagerLink.h"

namespace Brimlow::GameGraphics {

bool QualityDependent::IsHighQuality() const {
    return Engine::QualitySettings::GetQualityLevel() >= _minQualityIndex;
}

void QualityDependent::Setup() {
    const bool heavy = IsHighQuality();
    if (Engine::Behaviour* script = _heavyScript.Get()) script->SetEnabled(heavy);
    for (const auto& ref : _heavyObjects) {
        if (Engine::GameObject* go = ref.Get()) go->SetActive(heavy);
    }
}

void QualityDependent::OnEnable() {
    _waitForManager = WhenQualityManager([this](IQualityManager* manager) {
        // The id belongs to the manager that issued it, so the listener is removed before the
        // pointer changes.
        StopListening();
        qualityManager = manager;
        if (manager) _listener = manager->AddOnQualityChanged([this] { Setup(); });
    });
}

void QualityDependent::OnDisable() {
    _waitForManager.Dispose();
    StopListening();
}

void QualityDependent::StopListening() {
    if (qualityManager && _listener) qualityManager->RemoveOnQualityChanged(_listener);
    _listener = 0;
}

}  // namespace Brimlow::GameGraphics
