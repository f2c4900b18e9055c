#pragma once
// The window of on-screen messages (shown once, Persistent, by the GUI manager): a vertical list
// of short messages that slides up as they arrive, at most _maxMessages of them, each going after
// a few seconds of real time; and the connection indicator, shown while at least one caller
// holds it.
//
// Delayed warnings wait on the process-wide routine runner, not on this window, so the window's
// open and close steps (which stop its own routines) never lose them.

#include <optional>
#include <vector>

#include "gui/controllers/GuiController.h"
#include "gui/messages/ConnectionElement.h"
#include "gui/messages/MessageElement.h"

namespace Brimlow::Gui::Messages {

class ScreenMessage : public Controllers::GuiController {
public:
    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    ScreenMessage() = default;
    ScreenMessage(const ScreenMessage& other);
    ~ScreenMessage() override;

    // Authored.
    int _maxMessages = 5;
    Engine::Ref<Engine::GameObject> _messageElemTemplate;  // carries a MessageElement
    Engine::Ref<Engine::RectTransform> _layoutRoot;        // oldest message first
    float _showInfoDuration = 3.0f;                        // real seconds a message stays
    float _slideUpDuration = 0.25f;                        // real seconds of the list's slide
    Engine::Vector2 _defaultMessagesPosition{0.0f, 440.0f};
    Engine::Ref<ConnectionElement> _connectionElement;

    void ShowAlert(const std::string& text) { ShowText(text, std::nullopt); }
    void ShowText(const std::string& text, std::optional<Engine::Color> color);
    // `delay` seconds of game time; 0 or less shows it now.
    void ShowWarning(const std::string& text, float delay);
    void ShowMessage(const std::string& text) { ShowText(text, kWhite); }
    // The indicator shows while any caller holds it; a release nobody holds is ignored.
    void ShowConnection(bool connecting, const std::string& text);
    int RetainCount() const { return _retainCount; }
    std::size_t PendingWarnings() const { return _pendingWarnings.size(); }

    void Dispose() override;

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine Slide(Engine::Vector2 from, Engine::Vector2 to, float time);
    Engine::Routine DelayedWarning(Engine::Ref<ScreenMessage> self, int id, std::string text, float delay);
    void StopPendingWarnings();

    int _retainCount = 0;
    Engine::Coroutine _slideMessagesUp;
    struct PendingWarning {
        int Id;
        Engine::Coroutine Handle;
    };
    std::vector<PendingWarning> _pendingWarnings;
    int _nextWarningId = 0;
};

}  // namespace Brimlow::Gui::Messages
