#include "app/autoplay/ThreatPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rooftop::Autoplay {
namespace {

// A survivor this much beyond a barrel's reach is still spared: the blast's edge is not exact.
constexpr float kSurvivorMargin = 0.75f;

float NearestDistance(Engine::Vector3 from, const std::vector<Engine::Vector3>& points) {
    float best = std::numeric_limits<float>::max();
    for (const Engine::Vector3& p : points) best = std::min(best, glm::distance(from, p));
    return best;
}

// A round flying from the muzzle to a target passes no survivor this close on its way. A survivor
// beside the target counts only when it stands in front of it (nearer the muzzle): the round would
// strike the survivor first. One behind or beside it is spared by aiming at the zombie.
constexpr float kLineOfFireClearance = 1.0f;
constexpr float kBesideTheTarget = 2.5f;
constexpr float kInFront = 0.6f;  // how much nearer the muzzle than the target, world units

bool ClearShot(const Threats& threats, Engine::Vector3 target) {
    if (!threats.Muzzle) return true;
    const Engine::Vector3 from = *threats.Muzzle, path = target - from;
    const float squared = glm::dot(path, path);
    if (squared <= 0.0f) return true;
    const float reach = std::sqrt(squared);
    for (const Engine::Vector3& s : threats.Survivors) {
        const float along = std::clamp(glm::dot(s - from, path) / squared, 0.0f, 1.0f);
        if (glm::distance(from + path * along, s) >= kLineOfFireClearance) continue;
        const bool inFront = (1.0f - along) * reach > kInFront;
        if (glm::distance(s, target) < kBesideTheTarget && !inFront) continue;
        return false;
    }
    return true;
}

// The pick among the targets `usable` lets through; nothing when none is.
template <class Usable>
std::optional<Pick> PickAmong(const Threats& threats, Usable usable, bool spareSurvivors) {
    // The barrel that catches the most zombies, among those that spare every survivor.
    int bestBarrel = -1, bestCaught = 0;
    for (std::size_t b = 0; b < threats.Barrels.size(); ++b) {
        const Threats::Barrel& barrel = threats.Barrels[b];
        if (!usable(barrel.Position) || (spareSurvivors && NearestDistance(barrel.Position, threats.Survivors) <=
                                                               barrel.Radius + kSurvivorMargin)) {
            continue;
        }
        int caught = 0;
        for (const Engine::Vector3& z : threats.Zombies) caught += glm::distance(z, barrel.Position) < barrel.Radius;
        if (caught > bestCaught) {
            bestCaught = caught;
            bestBarrel = static_cast<int>(b);
        }
    }
    if (bestBarrel >= 0) return Pick{Pick::Kind::Barrel, bestBarrel, threats.Barrels[bestBarrel].Position};
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t z = 0; z < threats.Zombies.size(); ++z) {
        if (!usable(threats.Zombies[z])) continue;
        const float d = NearestDistance(threats.Zombies[z], threats.Survivors);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = static_cast<int>(z);
        }
    }
    if (nearest < 0) return std::nullopt;
    return Pick{Pick::Kind::Zombie, nearest, threats.Zombies[nearest]};
}

}  // namespace

std::optional<Pick> PickThreat(const Threats& threats, bool mindSurvivors) {
    if (threats.Zombies.empty()) return std::nullopt;
    auto any = [](Engine::Vector3) { return true; };
    if (!mindSurvivors) return PickAmong(threats, any, false);
    auto clear = [&](Engine::Vector3 target) { return ClearShot(threats, target); };
    if (auto pick = PickAmong(threats, clear, true)) return pick;
    return PickAmong(threats, any, true);
}

}  // namespace Rooftop::Autoplay
