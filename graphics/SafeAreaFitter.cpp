/*
 * Each update takes the screen's safe area, widens it to the full screen on an axis that is not
 * fitted, and refits the anchors only when the result differs from the one last applied.
 */
#include "graphics/SafeAreaFitter.h"

#include "common/modules/ui/SafeArea.h"
#include "engine/platform/Screen.h"

namespace Brimlow::GameGraphics {

void SafeAreaFitter::Update() {
    if (platforms == TargetPlatforms::IOS) return;
    if (!_rectTransform) _rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    Engine::RectTransform* rt = _rectTransform.Get();
    if (!rt) return;
    Engine::Rect area = Engine::Screen::safeArea();
    if (!fitHorizontaly) {
        area.x = 0.0f;
        area.width = static_cast<float>(Engine::Screen::width());
    }
    if (!fitVerticaly) {
        area.y = 0.0f;
        area.height = static_cast<float>(Engine::Screen::height());
    }
    // A fresh _lastSafeArea could equal the first area, so _fitted forces the first fit through.
    if (_fitted && area == _lastSafeArea) return;
    _lastSafeArea = area;
    _fitted = true;
    Quillon::Common::Modules::UI::SafeArea::FitAnchors(*rt, area);
}

}  // namespace Brimlow::GameGraphics
