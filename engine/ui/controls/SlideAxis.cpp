/*
 * Converts a screen point to a distance along one axis of a container, and from that to a clamped
 * fraction in the slide direction.
 */
#include "engine/ui/controls/SlideAxis.h"

#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace Engine::SlideAxis {

bool PointerAlong(const RectTransform* container, Vector2 screen, const IUiCamera* camera, int axis, float& along,
                  float& length) {
    if (!container) return false;
    Rect r = container->rect();
    length = axis == 0 ? r.width : r.height;
    Vector2 local;
    if (length <= 0.0f || !RectTransformUtility::ScreenPointToLocalPointInRectangle(container, screen, camera, local)) {
        return false;
    }
    // Local coordinates can start below zero: with r.x = -100, a point at local x 30 lies 130
    // units along.
    along = axis == 0 ? local.x - r.x : local.y - r.y;
    return true;
}

bool PointerFraction(const RectTransform* container, Vector2 screen, const IUiCamera* camera, SlideDirection direction,
                     float offset, float& fraction) {
    float along = 0.0f, length = 0.0f;
    if (!PointerAlong(container, screen, camera, Axis(direction), along, length)) return false;
    // With 130 along, a grip offset of 10 and a length of 200, t is 0.6; a reversed direction
    // reports 0.4.
    float t = Math::Clamp01((along - offset) / length);
    fraction = Reversed(direction) ? 1.0f - t : t;
    return true;
}

}  // namespace Engine::SlideAxis
