#pragma once
// Sits on a pooled particle effect and announces "EffectStopped" with itself when the effect has
// finished, so that the owner that spawned it returns it to its pool. An effect that no owner
// took back during the announcement (its owner inactive, or none keeps it) returns itself to
// the pool that made it, so that no effect is lost to its pool.

#include <string>

#include "engine/core/Behaviour.h"

namespace Rooftop::Combat {

class FXController : public Engine::Behaviour {
public:
    static inline const std::string EffectStopped_Event = "EffectStopped";

    FXController() = default;
    FXController(const FXController& other) : Engine::Behaviour(other) {}

protected:
    void OnParticleSystemStopped() override;
};

}  // namespace Rooftop::Combat
