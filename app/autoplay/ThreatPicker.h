#pragma once
// What the autopilot shoots at, from positions alone: a barrel first when zombies stand within
// its blast and no survivor does; then a zombie that blows up when it dies (a fire zombie) while
// its blast would spare the survivors; then the zombie nearest to any survivor (the one about to
// bite). A zombie whose death blast would reach a survivor is never shot. World units.

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Rooftop::Autoplay {

struct Threats {
    struct Zombie {
        Engine::Vector3 Position{0.0f};
        float BlastRadius = 0.0f;  // of its death blast; 0 for none
    };
    std::vector<Zombie> Zombies;  // standing, not yet dying
    std::vector<Engine::Vector3> Survivors;
    struct Barrel {
        Engine::Vector3 Position{0.0f};
        float Radius = 0.0f;  // its blast's reach
    };
    std::vector<Barrel> Barrels;  // not yet exploded
};

struct Pick {
    enum class Kind { Zombie, Barrel };
    Kind What = Kind::Zombie;
    int Index = 0;  // into Threats::Zombies or Threats::Barrels
    Engine::Vector3 Point{0.0f};
};

// Nothing when no zombie is left that can be shot.
std::optional<Pick> PickThreat(const Threats& threats);

}  // namespace Rooftop::Autoplay
