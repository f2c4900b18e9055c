#pragma once
// The direction a slider or scroll bar grows in, and how a pointer maps to a fraction along it.

#include "engine/core/Math.h"

namespace Engine {

class IUiCamera;
class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace SlideAxis {
inline int Axis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool Reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}
// Local units from the container's lower (left or bottom) edge to the screen point along
// `axis`, and the container's length; false when the point cannot be mapped or the length is 0.
bool PointerAlong(const RectTransform* container, Vector2 screen, const IUiCamera* camera, int axis, float& along,
                  float& length);
// The fraction 0..1 along `container` of the screen point, less `offset` local units, in the
// direction's sense; false when the point cannot be mapped or the container has no length.
bool PointerFraction(const RectTransform* container, Vector2 screen, const IUiCamera* camera, SlideDirection direction,
                     float offset, float& fraction);
}  // namespace SlideAxis

}  // namespace Engine
