/*
 * Updates the label on each call, but toggles the object and restarts or stops the icon only when
 * visibility really changes.
 */
#include "gui/messages/ConnectionElement.h"

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Messages {

void ConnectionElement::Show(bool show, const std::string& text) {
    if (Engine::Text* label = _label.Get()) label->SetText(text);
    if (gameObject()->activeSelf() == show) return;
    gameObject()->SetActive(show);
    if (ConnectingIcon* icon = _connectingIcon.Get()) icon->Show(show);
}

}  // namespace Brimlow::Gui::Messages
