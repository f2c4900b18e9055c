#pragma once
// A scroll position 0..1 shown by a handle that covers `size` (0..1) of its track. Dragging the
// handle moves it with the finger; pressing the track away from the handle brings the handle's
// centre there. numberOfSteps > 1 snaps the value to that many positions.

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/SlideAxis.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/UiEvent.h"

namespace Engine {

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    UiEvent<float> onValueChanged;

    SlideDirection direction() const { return _direction; }
    void SetDirection(SlideDirection d);
    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return _size; }
    void SetSize(float size);
    int numberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

protected:
    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float Snap(float v) const;
    void UpdateVisuals();
    // Puts the handle's centre `grip` local units before the finger.
    void MoveHandleTo(const PointerEventData& e, float grip);

    SlideDirection _direction = SlideDirection::LeftToRight;
    float _value = 0.0f;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    Ref<RectTransform> _handleRect;
    float _grip = 0.0f;  // local units from the handle's centre to the finger, along the axis
};

}  // namespace Engine
