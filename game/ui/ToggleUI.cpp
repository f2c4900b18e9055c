/*
 * Switches between two pictures by state; an absent object is skipped, and the state is recorded
 * regardless.
 */
#include "game/ui/ToggleUI.h"

namespace Rooftop::Ui {

void ToggleUI::SwitchUI(bool val) {
    if (Engine::GameObject* on = On.Get()) on->SetActive(val);
    if (Engine::GameObject* off = Off.Get()) off->SetActive(!val);
    _isOn = val;
}

void ToggleUI::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(On);
    map.Remap(Off);
}

}  // namespace Rooftop::Ui
