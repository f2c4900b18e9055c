/*
 * Remembers one population for the whole scene as a raw pointer, handed out only while the
 * reference to its owner object still tests as alive.
 */
#include "game/combat/bots/BotPopulation.h"

namespace Rooftop::Combat {

namespace {
Engine::Ref<Engine::Object> s_owner;
BotPopulation* s_current = nullptr;
}  // namespace

BotPopulation* BotPopulation::Current() {
    return s_owner ? s_current : nullptr;
}

void BotPopulation::BecomeCurrent(Engine::Object* owner) {
    s_owner = owner;
    s_current = this;
}

void BotPopulation::StopBeingCurrent() {
    if (s_current != this) return;
    s_owner.Reset();
    s_current = nullptr;
}

}  // namespace Rooftop::Combat
