#pragma once
// Base of the two root canvases of the interface: takes the object's canvas and scaler at
// creation, keeps the object across scene loads, and at the first frame scales the interface by
// the screen width against a reference width of 1080 pixels.

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brimlow::Gui::Canvases {

class CanvasBase : public Engine::Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0f;  // pixels

    Engine::RectTransform* CanvasRectangleTransform() const { return _canvasTransform.Get(); }
    Engine::Rect CanvasRect() const;
    Engine::Canvas* CanvasObject() const { return _canvas.Get(); }
    // Pixels of the screen per reference unit for a screen `pixels` wide.
    static float ScaleFactorFor(float pixels) { return pixels / kReferenceWidth; }

protected:
    CanvasBase() = default;
    CanvasBase(const CanvasBase& other) : Engine::Behaviour(other) {}
    void Awake() override;
    void Start() override;
    virtual Engine::ScaleMode GetUiScaleMode() const { return Engine::ScaleMode::ConstantPixelSize; }

    Engine::Ref<Engine::CanvasScaler> _scaler;

private:
    Engine::Ref<Engine::RectTransform> _canvasTransform;
    Engine::Ref<Engine::Canvas> _canvas;
};

}  // namespace Brimlow::Gui::Canvases
