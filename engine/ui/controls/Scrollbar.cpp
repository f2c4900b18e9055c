/*
 * Turns presses and drags on a track into a scroll position and lays out the handle through its
 * anchors. Pointer input runs through MoveHandleTo and SetValue into Set, which snaps, stores,
 * redraws and then notifies. A change of direction, size or handle only redraws. OnPointerDown has
 * to come first in a gesture, because it records the grip that OnDrag subtracts.
 */
#include "engine/ui/controls/Scrollbar.h"

#include <cmath>

#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/events/EventData.h"

namespace Engine {

void Scrollbar::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(_handleRect);
}

void Scrollbar::SetDirection(SlideDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    _size = Math::Clamp01(std::isnan(size) ? 0.0f : size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    _numberOfSteps = std::max(0, steps);
    Set(_value, true);
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Scrollbar::Snap(float v) const {
    v = Math::Clamp01(std::isnan(v) ? 0.0f : v);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Counts of 0 and 1 leave the value
    // continuous, and 1 would otherwise divide by zero.
    if (_numberOfSteps > 1)
        v = std::round(v * static_cast<float>(_numberOfSteps - 1)) / static_cast<float>(_numberOfSteps - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    float snapped = Snap(v);
    if (snapped == _value) return;
    _value = snapped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (!handle) return;
    int axis = SlideAxis::Axis(_direction);
    // Only the part of the track the handle leaves free is scrolled: value 0.25 and size 0.2 give
    // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float start = _value * (1.0f - _size);
    Vector2 lo{0.0f}, hi{1.0f};
    if (SlideAxis::Reversed(_direction)) {
        lo[axis] = 1.0f - start - _size;
        hi[axis] = 1.0f - start;
    } else {
        lo[axis] = start;
        hi[axis] = start + _size;
    }
    handle->SetAnchors(lo, hi);
}

void Scrollbar::MoveHandleTo(const PointerEventData& e, float grip) {
    RectTransform* handle = _handleRect.Get();
    auto* track = handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
    float along = 0.0f, length = 0.0f;
    if (!SlideAxis::PointerAlong(track, e.position, e.pressEventCamera(), SlideAxis::Axis(_direction), along, length))
        return;
    float travel = length * (1.0f - _size);  // how far the handle's lower edge can move
    // A handle of size 1 fills the track, leaving no travel to divide by.
    if (travel <= 0.0f) return;
    // On a 200-unit track with size 0.2 and no grip, a finger at 100 puts the edge at 80 of 160,
    // so the fraction is 0.5.
    float lowerEdge = along - grip - length * _size * 0.5f;
    float fraction = lowerEdge / travel;
    SetValue(SlideAxis::Reversed(_direction) ? 1.0f - fraction : fraction);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    _grip = 0.0f;
    RectTransform* handle = _handleRect.Get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.pressEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local)) {
        int axis = SlideAxis::Axis(_direction);
        // The local point is relative to the pivot, so the rect's centre is subtracted to make the
        // grip independent of the pivot.
        _grip = local[axis] - handle->rect().center()[axis];
        return;
    }
    MoveHandleTo(e, 0.0f);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) MoveHandleTo(e, _grip);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace Engine
