/*
 * Converts the safe area from pixels to anchor fractions of the screen, after checking that the
 * object has a rectangle transform.
 */
#include "common/modules/ui/SafeArea.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace Quillon::Common::Modules::UI {

void SafeArea::FitAnchors(Engine::RectTransform& panel, Engine::Rect area) {
    const Engine::Vector2 screen = Engine::Screen::size();
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    panel.SetAnchors(Engine::Vector2(area.x, area.y) / screen,
                     Engine::Vector2(area.x + area.width, area.y + area.height) / screen);
}

void SafeArea::Awake() {
    _panel = dynamic_cast<Engine::RectTransform*>(transform());
    if (!_panel) {
        Engine::Debug::LogError("The safe area cannot be applied because the object has no rectangle transform: " +
                                gameObject()->name());
        Engine::Object::Destroy(gameObject());
        // The lines below dereference the panel, so a null one must not reach them.
        return;
    }
    _safeAreaRect = Engine::Screen::safeArea();
    FitAnchors(*_panel, _safeAreaRect);
}

}  // namespace Quillon::Common::Modules::UI
