#pragma once
// Base of the controls (button, toggle, slider, input field, scroll bar): an interactable
// switch (also off while any canvas group above is not interactable), and a colour tint of the
// target graphic that follows the state: normal, highlighted (finger over it), pressed,
// selected (focused), disabled. The state is re-evaluated every frame, so canvas-group changes
// show without notice.

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // 1..5, brightens the tints
    float fadeDuration = 0.1f;     // unscaled seconds
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable(const Selectable& other);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Own switch and every canvas group above.
    bool IsInteractable() const;
    Transition transition() const { return _transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    // The graphic tinted by the state (by default the graphic on this object).
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    // Whether a pointer may move the control: active, interactable, the primary button.
    bool MayDrag(const PointerEventData& e) const;
    bool isPointerDown() const { return _pointerDown; }
    bool isPointerInside() const { return _pointerInside; }
    bool hasSelection() const { return _hasSelection; }

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hasSelection = false;
    SelectionState _shown = SelectionState::Normal;
};

}  // namespace Engine
