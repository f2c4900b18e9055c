#pragma once
// The references an authored element can fill ("bind"): a UIController field, or a part of the
// win reveal, the controls tutorial or the coin pop-up. One table serves the reader (is this
// name known, and may this element type carry it) and the builder (set the reference).

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/ScreenLayout.h"

namespace Rooftop::Ui {

class MoneyUI;
class UIController;
class UIElementTutorial;
class WinUI;

// What the element being bound can reach: the controller and the components of its screen.
struct BindScope {
    UIController* controller = nullptr;
    WinUI* win = nullptr;
    UIElementTutorial* tutorial = nullptr;
    MoneyUI* money = nullptr;
};

enum class BindCheck { Ok, Unknown, WrongType };
BindCheck CheckBind(const std::string& bind, ElementType type);
// The types a binding takes, for error messages ("a text", "a toggle").
std::string BindExpectation(const std::string& bind);

// Sets the reference named `bind` to the element. False when the scope lacks the owner (a
// "WinUI.X" binding outside the win screen).
bool ApplyBind(const std::string& bind, Engine::GameObject* element, const BindScope& scope);

}  // namespace Rooftop::Ui
