#pragma once
// A control that raises onClick when a finger presses and lifts on it without dragging, while
// it is interactable.

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick as a click would (nothing while inactive or not interactable).
    void Press();
};

}  // namespace Engine
