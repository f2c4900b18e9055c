#pragma once
// Flashes a material's "_MainColor" when its owner (a bot, barrel or crate) is hurt: for the
// first half of BlinkTime nothing shows, then the colour jumps to BlinkColor and fades linearly
// back to the material's own colour. A new hit during a flash restarts it.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Engine {
class Material;
}

namespace Rooftop::Combat {

class HitBlink : public Engine::Behaviour {
public:
    float BlinkTime = 0.2f;                            // seconds of one flash (T)
    Engine::Color BlinkColor{1.0f, 1.0f, 1.0f, 1.0f};  // the flash colour

    HitBlink() = default;
    // Authored fields only: the clone flashes nothing until its owner gives it a material.
    HitBlink(const HitBlink& other)
        : Engine::Behaviour(other), BlinkTime(other.BlinkTime), BlinkColor(other.BlinkColor) {}

    // The material flashed (the owner's own instance); its "_MainColor", when it has one, is the
    // colour the flash returns to.
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    // Starts (or restarts) a flash; nothing without a material.
    void Blink();
    // Puts the material's own colour back.
    void ResetBlink();

    bool IsBlinking() const { return _flash.running; }
    const std::shared_ptr<Engine::Material>& BlinkMaterial() const { return _blinkMaterial; }

protected:
    void Update() override;

private:
    bool HasMainColor() const;

    std::shared_ptr<Engine::Material> _blinkMaterial;
    Engine::Color _startColor;
    FlashTimer _flash;  // a flash runs, and its seconds left
};

}  // namespace Rooftop::Combat
