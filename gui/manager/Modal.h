#pragma once
// The modal blocker's component: a click on the blocker closes the dialog it is bound to (unless
// that dialog is modal). The blocker template "Gui/Modal" is a full-screen element with a button;
// the click is wired when the blocker wakes.

#include "engine/core/Behaviour.h"
#include "gui/controllers/GuiControllerBase.h"

namespace Brimlow::Gui::Manager {

class GuiManager;

class Modal : public Engine::Behaviour {
public:
    Modal() = default;
    Modal(const Modal& other) : Engine::Behaviour(other) {}

    void Init(GuiManager* guiManager, Controllers::GuiControllerBase* dialogController);
    void OnClicked();
    Controllers::GuiControllerBase* DialogController() const { return _dialogController.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<GuiManager> _guiManager;
    Engine::Ref<Controllers::GuiControllerBase> _dialogController;
};

}  // namespace Brimlow::Gui::Manager
