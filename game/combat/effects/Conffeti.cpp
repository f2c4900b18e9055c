/*
 * Plays a particle burst and a firework sound when the event for the last bot starting to die
 * arrives; it listens while enabled and uses the particle system looked up in Awake.
 */
#include "game/combat/effects/Conffeti.h"

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "game/base/EventManager.h"
#include "game/combat/effects/CombatFeedback.h"

namespace Rooftop::Combat {

void Conffeti::Awake() {
    _particles = GetComponent<Engine::ParticleSystem>();
}

void Conffeti::OnEnable() {
    Flow::EventManager::StartListening(On_Last_Bot_Start_Dying_Event, this, &Conffeti::OnLastBotStartDying);
}

void Conffeti::OnDisable() {
    Flow::EventManager::StopListening(On_Last_Bot_Start_Dying_Event, this, &Conffeti::OnLastBotStartDying);
}

void Conffeti::OnLastBotStartDying() {
    // Without a particle system the sound still plays.
    if (_particles) _particles->Play(true);
    Feedback::PlaySound(Feedback::Sounds::Firework);
}

}  // namespace Rooftop::Combat
