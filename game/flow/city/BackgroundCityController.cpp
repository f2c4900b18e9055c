/*
 * Shows or hides one building by switching its renderer as its trigger meets and leaves roofs. The
 * enter and exit callbacks share _roofContacts, while the manager supplies the pool and moves the
 * building.
 */
#include "game/flow/city/BackgroundCityController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/BaseRenderer.h"

namespace Rooftop::Flow {

void BackgroundCityController::Awake() {
    _renderer = GetComponentInChildren<Engine::BaseRenderer>(true);
}

void BackgroundCityController::Init(Quillon::Common::Pool* pool) {
    _pool = pool;
    // A snapshot: the stored bounds don't follow later moves.
    if (auto* collider = GetComponent<Engine::Collider>()) _bounds = collider->bounds();
}

void BackgroundCityController::UpdatePosition(Engine::Vector3 pos) {
    transform()->SetPosition(pos);
}

void BackgroundCityController::ToggleActive(bool val) {
    if (!_renderer) _renderer = GetComponentInChildren<Engine::BaseRenderer>(true);
    if (Engine::BaseRenderer* r = _renderer.Get()) r->SetEnabled(val);
}

bool BackgroundCityController::isShown() const {
    const Engine::BaseRenderer* r = _renderer.Get();
    return r && r->enabled();
}

void BackgroundCityController::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject()->layer() != RoofLayer) return;
    ++_roofContacts;
    ToggleActive(false);
}

void BackgroundCityController::OnTriggerExit(Engine::Collider& other) {
    // The zero test keeps the count from going negative. With two roofs the exits take it from 2
    // to 1 to 0, and only the second shows the building.
    if (other.gameObject()->layer() != RoofLayer || _roofContacts == 0) return;
    if (--_roofContacts == 0) ToggleActive(true);
}

}  // namespace Rooftop::Flow
