/*
 * Maps a drag along a track to a number in a range and shows it with a fill, a handle or both. A
 * pointer position becomes a fraction in UpdateDrag, a value in SetNormalizedValue, and is limited
 * and stored by Set, which redraws before it notifies. UpdateVisuals goes the other way, from the
 * value back to a fraction for the anchors. The grip offset taken in OnPointerDown applies to the
 * drags that follow.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(_fillRect);
    map.Remap(_handleRect);
}

void Slider::SetDirection(SlideDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    // Needed even though Set may redraw: Set returns early when the value is unchanged, yet the
    // fraction moves with the range. Value 5 sits at 0.5 in 0..10 but at 0.25 in 0..20, and the
    // same holds for the maximum.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    if (std::isnan(v)) v = _minValue;
    // The limits may be given in either order, since std::clamp requires the lower one first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it reads as 0.
    if (Math::Approximately(_minValue, _maxValue)) return 0.0f;
    return Math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) {
    // With a range of 10 to 30, 0.25 gives 15. A minimum above the maximum works too, as the
    // difference is then negative.
    SetValue(_minValue + (_maxValue - _minValue) * Math::Clamp01(t));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float clamped = ClampValue(v);
    // Drag movement that lands on the same value, as is common with whole numbers, raises no
    // event.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    int axis = SlideAxis::Axis(_direction);
    bool reversed = SlideAxis::Reversed(_direction);
    float t = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo{0.0f}, hi{1.0f};
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the fraction itself, so its rectangle keeps the full 0..1 anchors.
        // Other fills are resized: at 0.25 they span 0 to 0.25, or 0.75 to 1 when reversed.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(t);
        } else if (reversed) {
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo{0.0f}, hi{1.0f};
        // Both anchors meet at one point along the axis, so the handle moves without stretching,
        // while across the axis it spans its parent.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::DragContainer() const {
    // The handle's parent is the track when there is a handle, otherwise the fill's parent. With
    // neither, the result is null.
    RectTransform* part = _handleRect ? _handleRect.Get() : _fillRect.Get();
    return part ? dynamic_cast<RectTransform*>(part->parent()) : nullptr;
}

void Slider::UpdateDrag(const PointerEventData& e, const IUiCamera* camera) {
    float t = 0.0f;
    if (SlideAxis::PointerFraction(DragContainer(), e.position, camera, _direction, _gripOffset, t))
        SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    _gripOffset = 0.0f;
    RectTransform* handle = _handleRect.Get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(), local)) {
        // Measured from the handle's pivot. A press on the handle only stores this offset and
        // leaves the value alone until a drag.
        _gripOffset = local[SlideAxis::Axis(_direction)];
    } else {
        UpdateDrag(e, e.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e, e.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so bringing the value into range on enable raises no onValueChanged.
    _value = ClampValue(_value);
    UpdateVisuals();
}

}  // namespace Engine
