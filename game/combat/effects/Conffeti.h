#pragma once
// The win confetti (the name keeps the game's historic spelling): one burst with a firework
// sound each time the level's last zombie has died ("OnLastBotStartDying").

#include <string>

#include "engine/core/Behaviour.h"

namespace Engine {
class ParticleSystem;
}

namespace Rooftop::Combat {

class Conffeti : public Engine::Behaviour {
public:
    static inline const std::string On_Last_Bot_Start_Dying_Event = "OnLastBotStartDying";

    Conffeti() = default;
    Conffeti(const Conffeti& other) : Engine::Behaviour(other) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLastBotStartDying();

    Engine::ParticleSystem* _particles = nullptr;
};

}  // namespace Rooftop::Combat
