/*
 * Tints an interface image for a moment after a friendly bot takes damage. The damage event merely
 * starts a timer; Update advances it and writes the colour, blended from the one recorded in
 * Awake.
 */
#include "game/combat/effects/DamageFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Rooftop::Combat {

void DamageFX::Awake() {
    _image = GetComponent<Engine::Image>();
    // Recorded before a flash can change it, since both the blend and ResetBlink lead back to this
    // colour.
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
    _flash.Start(BlinkTime);
}

void DamageFX::ResetBlink() {
    if (_image) _image->SetColor(_startColor);
}

void DamageFX::Update() {
    // The step that ends the flash writes the recorded colour exactly, so no trace of the tint
    // stays; idle frames leave the image alone.
    switch (_flash.Advance(Engine::Time::deltaTime())) {
        case FlashTimer::Step::Idle:
            return;
        case FlashTimer::Step::Ended:
            ResetBlink();
            return;
        case FlashTimer::Step::Running:
            break;
    }
    // The flash colour at once and through the first half, then back to the own colour.
    if (_image)
        _image->SetColor(Engine::Color::Lerp(_startColor, BlinkColor, FlashWeight(_flash.remaining, BlinkTime)));
}

}  // namespace Rooftop::Combat
