/*
 * Polls once per frame; a press made while processing is disabled is dropped, not kept.
 */
#include "gui/manager/BackButtonListener.h"

#include "engine/input/InputSystem.h"

namespace Brimlow::Gui::Manager {

void BackButtonListener::Update() {
    if (!DisableProcessing && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnBackButton.Invoke();
}

}  // namespace Brimlow::Gui::Manager
