/*
 * Switches a tab's two views and its button between selected, deselected and disabled.
 */
#include "gui/tabs/DialogTab.h"

#include "engine/core/GameObject.h"
#include "gui/transitions/GuiEffect.h"

namespace Brimlow::Gui::Tabs {

void DialogTab::SetSelected(bool value) {
    _selected = value;
    if (Engine::GameObject* view = _selectedView.Get()) view->SetActive(value);
    if (Engine::GameObject* view = _deselectedView.Get()) view->SetActive(!value);
}

void DialogTab::SetEnabled(bool value) {
    _enabled = value;
    if (value) {
        Transitions::GuiEffect::Reset(_deselectedView.Get(), this);
    } else {
        // Deselecting first brings up the deselected view, the one that is then greyed. Enabling
        // later does not select the tab again.
        SetSelected(false);
        Transitions::GuiEffect::Desaturate(_deselectedView.Get(), this, true);
    }
    if (Engine::Button* button = _button.Get()) button->SetInteractable(value);
}

}  // namespace Brimlow::Gui::Tabs
