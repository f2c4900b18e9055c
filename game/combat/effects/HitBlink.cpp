#include "game/combat/effects/HitBlink.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Rooftop::Combat {

void HitBlink::SetMaterial(std::shared_ptr<Engine::Material> material) {
    _blinkMaterial = std::move(material);
    if (HasMainColor()) _startColor = _blinkMaterial->color();
}

bool HitBlink::HasMainColor() const {
    return _blinkMaterial && _blinkMaterial->HasProperty(Engine::ShaderIds::MainColor());
}

void HitBlink::Blink() {
    if (!_blinkMaterial) return;
    _isBlinking = true;
    _colorTimer = BlinkTime;
}

void HitBlink::ResetBlink() {
    if (HasMainColor()) _blinkMaterial->SetColor(_startColor);
}

void HitBlink::Update() {
    if (!_isBlinking) return;
    if (_colorTimer <= 0.0f) {
        _isBlinking = false;
        ResetBlink();
        return;
    }
    _colorTimer -= Engine::Time::deltaTime();
    if (!HasMainColor()) return;
    // The first half keeps the own colour; then the flash colour fades back to it.
    float t = _colorTimer;
    if (t >= BlinkTime * 0.5f) {
        _blinkMaterial->SetColor(_startColor);
    } else {
        _blinkMaterial->SetColor(Engine::Color::Lerp(_startColor, BlinkColor, FlashWeight(t, BlinkTime)));
    }
}

}  // namespace Rooftop::Combat
