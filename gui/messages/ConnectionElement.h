#pragma once
// The connection indicator: a label and the animated radio icon, shown while anyone asks.

#include "engine/ui/text/Text.h"
#include "gui/messages/ConnectingIcon.h"

namespace Brimlow::Gui::Messages {

class ConnectionElement : public Engine::Behaviour {
public:
    ConnectionElement() = default;
    ConnectionElement(const ConnectionElement& other) = default;

    // Authored.
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<ConnectingIcon> _connectingIcon;

    void Show(bool show, const std::string& text);

protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_label);
        map.Remap(_connectingIcon);
    }
};

}  // namespace Brimlow::Gui::Messages
