#pragma once
// A value between minValue and maxValue set by dragging: the fill rectangle stretches to the
// value and the handle sits at it (both re-anchored inside their parents). Pressing anywhere on
// the track jumps there; pressing the handle keeps the grip point under the finger.

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/SlideAxis.h"
#include "engine/ui/events/UiEvent.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    UiEvent<float> onValueChanged;

    SlideDirection direction() const { return _direction; }
    void SetDirection(SlideDirection d);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

protected:
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e, const IUiCamera* camera);
    RectTransform* DragContainer() const;

    SlideDirection _direction = SlideDirection::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    float _gripOffset = 0.0f;  // local units from the handle's pivot to the finger, along the axis
};

}  // namespace Engine
