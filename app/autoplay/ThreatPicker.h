#pragma once
// What the autopilot shoots at, from positions alone: the zombie nearest to any survivor (the one
// about to bite); but a barrel first when zombies stand within its blast and no survivor does.
// Like a player it holds fire on a target whose line of fire passes a survivor (a round strikes
// the first body on its way) while another target is clear. A careless player (`mindSurvivors`
// false) does neither: it takes the zombie nearest a survivor, or the barrel that catches the most
// zombies, whoever stands in the way or in the blast. World units.

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Rooftop::Autoplay {

struct Threats {
    std::vector<Engine::Vector3> Zombies;  // standing, not yet dying
    std::vector<Engine::Vector3> Survivors;
    struct Barrel {
        Engine::Vector3 Position{0.0f};
        float Radius = 0.0f;  // its blast's reach
    };
    std::vector<Barrel> Barrels;                           // not yet exploded
    std::optional<Engine::Vector3> Muzzle = std::nullopt;  // where the rounds fly from, when known
};

struct Pick {
    enum class Kind { Zombie, Barrel };
    Kind What = Kind::Zombie;
    int Index = 0;  // into Threats::Zombies or Threats::Barrels
    Engine::Vector3 Point{0.0f};
};

// Nothing when there is no zombie left.
std::optional<Pick> PickThreat(const Threats& threats, bool mindSurvivors = true);

}  // namespace Rooftop::Autoplay
