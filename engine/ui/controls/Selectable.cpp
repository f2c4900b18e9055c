/*
 * Keeps the interaction state shared by the controls and shows it as a tint. Event handlers only
 * set or clear the pointer and selection flags, then call EvaluateAndTransition, which derives one
 * state from them, remembers it in _shown and passes it to DoStateTransition. Update compares the
 * derived state with _shown to catch changes that arrive without an event. Subclasses that
 * override these handlers need to call the base versions to keep the flags right.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"

namespace Engine {

// The pointer and selection flags and _shown are left at their defaults, so a copy made during a
// press does not start out pressed.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _colors(other._colors),
      _targetGraphic(other._targetGraphic) {}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(_targetGraphic);
}

void Selectable::Awake() {
    // Fills in a graphic only when none is set, so an assigned or copied target is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // A control that is switched off must not stay the selected object. _interactable is already
    // false here, so any re-evaluation during the deselection sees Disabled.
    if (!value && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject()) {
        EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

void Selectable::SetTransition(Transition t) {
    _transition = t;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    EvaluateAndTransition(true);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority. A held press hides the selection it caused, which
    // shows once the finger lifts, and Pressed stays while the finger slides off because
    // _pointerInside is tested last.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Changes made while inactive are not lost: OnEnable evaluates again and applies the result at
    // once.
    if (!gameObject() || !IsActive()) return;
    _shown = currentSelectionState();
    DoStateTransition(_shown, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = _targetGraphic.Get();
    if (_transition != Transition::ColorTint || !g) return;
    Color c = _colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = _colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = _colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = _colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = _colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = _colors.disabledColor;
            break;
    }
    float m = _colors.colorMultiplier;
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
    // becomes 1.
    g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.0f : _colors.fadeDuration, true, true);
}

bool Selectable::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Selectable::Select() {
    EventSystem* events = EventSystem::current();
    if (!events || events->alreadySelecting()) return;
    events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable. The state still reads Disabled, but turns to Pressed if
    // interaction is allowed again during the hold.
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // The flags are cleared here so that a press, hover or selection cut short by disabling does
    // not reappear on the next enable.
    _pointerDown = _pointerInside = _hasSelection = false;
    // Back to the normal look at once, so the control shows right when it comes back.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Acting only on a difference starts each fade once instead of restarting it every frame.
    if (currentSelectionState() != _shown) EvaluateAndTransition();
}

}  // namespace Engine
