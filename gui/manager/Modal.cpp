/*
 * Turns a click on the blocker into a close of the bound dialog, choosing the route by the
 * dialog's class.
 */
#include "gui/manager/Modal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "gui/controllers/GuiController.h"
#include "gui/manager/GuiManager.h"

namespace Brimlow::Gui::Manager {

void Modal::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnClicked(); });
}

void Modal::Init(GuiManager* guiManager, Controllers::GuiControllerBase* dialogController) {
    _guiManager.Reset(guiManager);
    _dialogController.Reset(dialogController);
}

// A GuiController decides for itself, and a modal one swallows the click; other controllers have
// no such flag here and close animated through the manager.
void Modal::OnClicked() {
    Controllers::GuiControllerBase* dialog = _dialogController.Get();
    if (!dialog) return;
    if (auto* controller = dynamic_cast<Controllers::GuiController*>(dialog)) {
        if (!controller->IsModal()) controller->Close();
        return;
    }
    if (GuiManager* manager = _guiManager.Get()) manager->Close(dialog, true);
}

}  // namespace Brimlow::Gui::Manager
