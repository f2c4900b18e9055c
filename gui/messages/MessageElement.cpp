/*
 * Runs one message from Init to its destruction, ended by its timer or by an earlier Hide. With
 * animated quality either ending starts a fade to zero whose completion calls Kill; at quality 0
 * Kill is called directly. The fades share one tween slot, so a new fade replaces the one running.
 */
#include "gui/messages/MessageElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tweens.h"

namespace Brimlow::Gui::Messages {

namespace {
bool AnimatedQuality() {
    return Engine::QualitySettings::GetQualityLevel() > 0;
}
}  // namespace

Engine::CanvasGroup* MessageElement::Group() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    return group ? group : gameObject()->AddComponent<Engine::CanvasGroup>();
}

void MessageElement::Animate(const char* trigger, float to, float seconds, bool killAtEnd) {
    if (Engine::Animator* machine = _stateMachine.Get()) machine->SetTrigger(trigger);
    // The tween's callbacks hold Refs and test them, so a step that comes after the message is
    // destroyed does nothing.
    Engine::Ref<Engine::CanvasGroup> group(Group());
    Engine::Ref<MessageElement> self(this);
    // The getter supplies the current alpha, so a message pushed out halfway through its fade-in
    // goes from 0.5 to 0 without jumping to 1 first.
    _fade.Kill();
    _fade = Engine::Tweening::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                        [group](const float& a) {
                                            if (group) group->SetAlpha(a);
                                        },
                                        to, seconds, group.Get());
    _fade.SetUpdate(true);
    if (killAtEnd) {
        _fade.OnComplete([self] {
            if (self) self->Kill();
        });
    }
}

void MessageElement::Init(const std::string& text, float time, std::optional<Engine::Color> color) {
    if (Engine::Text* label = _messageText.Get()) {
        label->SetText(text);
        if (color) label->SetColor(*color);
    }
    BehaviourTimer::Action timeout;
    if (AnimatedQuality()) {
        // The fade-in starts from the current alpha, so without this a template at alpha 1 would
        // show no fade.
        Group()->SetAlpha(0.0f);
        Animate("show", 1.0f, kShowSeconds, false);
        timeout = [this] {
            // Makes a later Hide return early instead of restarting the fade.
            _isHiding = true;
            Animate("hide", 0.0f, kHideSeconds, true);
        };
    } else {
        timeout = [this] { Kill(); };
    }
    _timer = BehaviourExtensions::StartBehaviourTimer(this, time, false, true, std::move(timeout));
}

void MessageElement::Hide() {
    if (_isHiding) return;
    _isHiding = true;
    if (AnimatedQuality()) {
        Animate("quick_hide", 0.0f, kQuickHideSeconds, true);
    } else {
        Kill();
    }
}

void MessageElement::Kill() {
    _fade.Kill();
    Engine::Object::Destroy(gameObject());
}

}  // namespace Brimlow::Gui::Messages
