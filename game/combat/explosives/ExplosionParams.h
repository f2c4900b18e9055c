#pragma once
// The value record every explosion broadcasts with "Explosion": what blew up, where, how far it
// reaches, how much it hurts and how hard it pushes ragdolls. Copied when passed; `Sender` is
// only compared against (a listener tells its own blast apart) and valid during the broadcast.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Rooftop::Combat {

struct ExplosionParams {
    const Engine::Object* Sender = nullptr;  // the barrel, gun or bot that exploded
    Engine::Vector3 Position{0.0f};          // centre of the blast, world units
    float Radius = 0.0f;                     // a target is hit when closer than this to Position
    int Damage = 0;                          // hit points taken from every target in reach
    float Force = 0.0f;                      // strength of the physics push given to ragdolls

    // Whether a point lies within reach (strictly closer than Radius).
    bool Reaches(Engine::Vector3 point) const { return glm::distance(Position, point) < Radius; }
};

}  // namespace Rooftop::Combat
