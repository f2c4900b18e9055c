/*
 * Flashes the main colour of a material that its owner hands over. Blink starts a timer, and
 * Update turns the time left into a blend between the recorded colour and the flash colour until
 * the timer ends.
 */
#include "game/combat/effects/HitBlink.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Rooftop::Combat {

// The colour is recorded at this moment, so the material must be showing its own colour when it is
// handed over.
void HitBlink::SetMaterial(std::shared_ptr<Engine::Material> material) {
    _blinkMaterial = std::move(material);
    if (HasMainColor()) _startColor = _blinkMaterial->color();
}

bool HitBlink::HasMainColor() const {
    return _blinkMaterial && _blinkMaterial->HasProperty(Engine::ShaderIds::MainColor());
}

void HitBlink::Blink() {
    if (!_blinkMaterial) return;
    _flash.Start(BlinkTime);
}

void HitBlink::ResetBlink() {
    if (HasMainColor()) _blinkMaterial->SetColor(_startColor);
}

void HitBlink::Update() {
    switch (_flash.Advance(Engine::Time::deltaTime())) {
        case FlashTimer::Step::Idle:
            return;
        case FlashTimer::Step::Ended:
            ResetBlink();
            return;
        case FlashTimer::Step::Running:
            break;
    }
    // Without the colour property the timer still runs, so IsBlinking can be true with nothing to
    // see.
    if (!HasMainColor()) return;
    // The first half keeps the own colour; then the flash colour fades back to it.
    _blinkMaterial->SetColor(
        Engine::Color::Lerp(_startColor, BlinkColor, DelayedFlashWeight(_flash.remaining, BlinkTime)));
}

}  // namespace Rooftop::Combat
