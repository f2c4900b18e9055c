/*
 * Caches the canvas parts in Awake and applies the scale in Start. A missing scaler is logged and
 * ends both steps early, so the object is then neither kept across scene loads nor scaled.
 */
#include "gui/canvases/CanvasBase.h"

#include "common/log/BrimlowLog.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace Brimlow::Gui::Canvases {

Engine::Rect CanvasBase::CanvasRect() const {
    Engine::RectTransform* rect = _canvasTransform.Get();
    return rect ? rect->rect() : Engine::Rect{};
}

void CanvasBase::Awake() {
    _canvasTransform.Reset(dynamic_cast<Engine::RectTransform*>(transform()));
    _scaler.Reset(GetComponent<Engine::CanvasScaler>());
    _canvas.Reset(GetComponent<Engine::Canvas>());
    if (!_scaler) {
        Utils::BrimlowLog::LogError("No canvas scaler found on " + gameObject()->name(), this);
        return;
    }
    // A canvas nested under a parent is not marked itself.
    if (!transform()->parent()) Engine::Object::DontDestroyOnLoad(gameObject());
}

void CanvasBase::Start() {
    Engine::CanvasScaler* scaler = _scaler.Get();
    if (!scaler) return;
    scaler->uiScaleMode = GetUiScaleMode();
    // A screen 1440 pixels wide gives 1440 / 1080, about 1.33; one 540 wide gives 0.5.
    scaler->scaleFactor = ScaleFactorFor(static_cast<float>(Engine::Screen::width()));
}

}  // namespace Brimlow::Gui::Canvases
