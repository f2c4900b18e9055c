/*
 * Setup gives a dialog a canvas of its own; Hide then disables that canvas, or moves a window
 * without one aside, so Setup must run before Hide.
 */
#include "gui/controllers/GuiControllerBase.h"

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Controllers {

void GuiControllerBase::Setup(DisplayMode displayMode) {
    _displayMode = displayMode;
    if (!InOwnCanvas()) return;
    Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Engine::Canvas>();
    _canvas.Reset(canvas);
}

void GuiControllerBase::Hide(bool hidden) {
    _isHidden = hidden;
    if (Engine::Canvas* canvas = _canvas.Get(); canvas && InOwnCanvas()) {
        canvas->SetEnabled(!hidden);
    } else if (Engine::RectTransform* rect = ThisRectangleTransform()) {
        // The window stays active but 5000 units to the right; revealing puts it at zero, not
        // where it stood.
        rect->SetAnchoredPosition(hidden ? Engine::Vector2(kHiddenOffsetX, 0.0f) : Engine::Vector2(0.0f));
    }
    OnHide(hidden);
    HiddenStateChanged.Invoke(hidden);
}

}  // namespace Brimlow::Gui::Controllers
