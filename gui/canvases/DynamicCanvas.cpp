/*
 * Publishes the canvas as the live instance between Awake and OnDestroy, and switches the canvases
 * of its direct children.
 */
#include "gui/canvases/DynamicCanvas.h"

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Canvases {

void DynamicCanvas::Awake() {
    CanvasBase::Awake();
    Live::Set(this);
}

void DynamicCanvas::OnDestroy() {
    Live::Release(this);
}

Engine::Vector2 DynamicCanvas::Resolution() const {
    Engine::CanvasScaler* scaler = _scaler.Get();
    // Zero stands for a missing scaler, so check before dividing by it.
    return scaler ? scaler->referenceResolution : Engine::Vector2(0.0f);
}

void DynamicCanvas::SetCanvasesEnabled(bool enabled) {
    const auto& children = transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::GameObject* child = (*it)->gameObject();
        if (!child->activeSelf()) continue;
        // Looks at the child's own component; canvases deeper down are not visited.
        if (auto* canvas = child->GetComponent<Engine::Canvas>()) canvas->SetEnabled(enabled);
    }
}

}  // namespace Brimlow::Gui::Canvases
