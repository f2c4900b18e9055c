#pragma once
// Removes its scene object once the particle effect on it has finished (no particles left and
// not emitting). Without a particle system it stays.

#include "engine/core/Behaviour.h"
#include "engine/effects/ParticleSystem.h"

namespace Quillon::Common::Modules::UI {

class DestroyAfterPlay : public Engine::Behaviour {
public:
    DestroyAfterPlay() = default;
    DestroyAfterPlay(const DestroyAfterPlay& other) : Engine::Behaviour(other) {}

protected:
    void Start() override { _ps = GetComponent<Engine::ParticleSystem>(); }
    void Update() override;

private:
    Engine::Ref<Engine::ParticleSystem> _ps;
};

}  // namespace Quillon::Common::Modules::UI
