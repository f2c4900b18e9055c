#include "game/combat/effects/DamageFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/effects/BlinkCurve.h"
#include "game/flow/EventManager.h"

namespace Rooftop::Combat {

void DamageFX::Awake() {
    _image = GetComponent<Engine::Image>();
    if (_image) _startColor = _image->color();
}

void DamageFX::OnEnable() {
    Flow::EventManager::StartListening(BotController::Bot_Take_Damage_Event, this, &DamageFX::OnBotDamage);
}

void DamageFX::OnDisable() {
    Flow::EventManager::StopListening(BotController::Bot_Take_Damage_Event, this, &DamageFX::OnBotDamage);
}

void DamageFX::OnBotDamage(BotController* bot) {
    if (bot && bot->Type() == BotType::Friendly) Blink();
}

void DamageFX::Blink() {
    _isBlinking = true;
    _colorTimer = BlinkTime;
}

void DamageFX::ResetBlink() {
    if (_image) _image->SetColor(_startColor);
}

void DamageFX::Update() {
    if (!_isBlinking) return;
    if (_colorTimer <= 0.0f) {
        _isBlinking = false;
        ResetBlink();
        return;
    }
    _colorTimer -= Engine::Time::deltaTime();
    if (_image) _image->SetColor(Engine::Color::Lerp(_startColor, BlinkColor, FlashWeight(_colorTimer, BlinkTime)));
}

}  // namespace Rooftop::Combat
