#pragma once
// Flashes an interface image (the screen's red edge) when a survivor is hurt: the image shows
// BlinkColor at once, holds it for the first half of BlinkTime and fades back to its own colour
// over the second half. Damage to zombies is ignored.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Engine {
class Image;
}

namespace Rooftop::Combat {

class BotController;

class DamageFX : public Engine::Behaviour {
public:
    Engine::Color BlinkColor{0.9f, 0.1f, 0.1f, 0.45f};
    float BlinkTime = 0.4f;  // seconds (T)

    DamageFX() = default;
    DamageFX(const DamageFX& other)
        : Engine::Behaviour(other), BlinkColor(other.BlinkColor), BlinkTime(other.BlinkTime) {}

    void Blink();
    void ResetBlink();
    bool IsBlinking() const { return _flash.running; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnBotDamage(BotController* bot);

    Engine::Image* _image = nullptr;
    Engine::Color _startColor;
    FlashTimer _flash;
};

}  // namespace Rooftop::Combat
