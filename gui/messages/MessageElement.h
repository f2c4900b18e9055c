#pragma once
// One on-screen message: its text, then after a few seconds of real time it goes. With animated
// quality it fades in ("show"), fades out at its timeout ("hide") or quickly when pushed out
// ("quick_hide") and is destroyed when the fade ends; the state machine, when the template has
// one, gets the same triggers. At quality 0 it is destroyed at its timeout.

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "gui/BehaviourExtensions.h"

namespace Brimlow::Gui::Messages {

class MessageElement : public Engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.2f;       // real seconds of the fade-in
    static constexpr float kHideSeconds = 0.35f;      // real seconds of the fade at the timeout
    static constexpr float kQuickHideSeconds = 0.1f;  // real seconds of the fade when pushed out

    MessageElement() = default;
    MessageElement(const MessageElement& other)
        : Engine::Behaviour(other), _messageText(other._messageText), _stateMachine(other._stateMachine) {}

    // Authored.
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::Animator> _stateMachine;

    // `time` real seconds before it goes; a colour replaces the template's text colour.
    void Init(const std::string& text, float time, std::optional<Engine::Color> color);
    void Hide();
    void Kill();
    bool IsHiding() const { return _isHiding; }

protected:
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_messageText);
        map.Remap(_stateMachine);
    }

private:
    void Animate(const char* trigger, float to, float seconds, bool killAtEnd);
    Engine::CanvasGroup* Group();

    bool _isHiding = false;
    BehaviourTimerPtr _timer;
    Engine::Tweening::Tween _fade;
};

}  // namespace Brimlow::Gui::Messages
