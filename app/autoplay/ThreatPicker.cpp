#include "app/autoplay/ThreatPicker.h"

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

}  // namespace

std::optional<Pick> PickThreat(const Threats& threats) {
    if (threats.Zombies.empty()) return std::nullopt;
    // The barrel that catches the most zombies, among those that spare every survivor.
    int bestBarrel = -1, bestCaught = 0;
    for (std::size_t b = 0; b < threats.Barrels.size(); ++b) {
        const Threats::Barrel& barrel = threats.Barrels[b];
        if (NearestDistance(barrel.Position, threats.Survivors) <= barrel.Radius + kSurvivorMargin) continue;
        int caught = 0;
        for (const Engine::Vector3& z : threats.Zombies) caught += glm::distance(z, barrel.Position) < barrel.Radius;
        if (caught > bestCaught) {
            bestCaught = caught;
            bestBarrel = static_cast<int>(b);
        }
    }
    if (bestBarrel >= 0) return Pick{Pick::Kind::Barrel, bestBarrel, threats.Barrels[bestBarrel].Position};
    int nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t z = 0; z < threats.Zombies.size(); ++z) {
        const float d = NearestDistance(threats.Zombies[z], threats.Survivors);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = static_cast<int>(z);
        }
    }
    return Pick{Pick::Kind::Zombie, nearest, threats.Zombies[nearest]};
}

}  // namespace Rooftop::Autoplay
