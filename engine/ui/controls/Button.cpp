/*
 * Raises onClick for left clicks and for direct calls to Press, both under the same interactable
 * check.
 */
#include "engine/ui/controls/Button.h"

#include "engine/ui/events/EventData.h"

namespace Engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

}  // namespace Engine
