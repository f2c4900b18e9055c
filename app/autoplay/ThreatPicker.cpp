#include "app/autoplay/ThreatPicker.h"

#include <limits>

namespace Rooftop::Autoplay {
namespace {

// A survivor this much beyond a blast's reach is still spared: the blast's edge is not exact, and
// a zombie keeps walking between the aim and the kill.
constexpr float kSurvivorMargin = 1.5f;

float NearestDistance(Engine::Vector3 from, const std::vector<Engine::Vector3>& points) {
    float best = std::numeric_limits<float>::max();
    for (const Engine::Vector3& p : points) best = std::min(best, glm::distance(from, p));
    return best;
}

}  // namespace

bool SparesSurvivors(Engine::Vector3 blast, float radius, const std::vector<Engine::Vector3>& survivors) {
    return radius <= 0.0f || NearestDistance(blast, survivors) > radius + kSurvivorMargin;
}

std::optional<Pick> PickThreat(const Threats& threats) {
    if (threats.Zombies.empty()) return std::nullopt;
    // The barrel that catches the most zombies, among those that spare every survivor.
    int bestBarrel = -1, bestCaught = 0;
    for (std::size_t b = 0; b < threats.Barrels.size(); ++b) {
        const Threats::Barrel& barrel = threats.Barrels[b];
        if (!SparesSurvivors(barrel.Position, barrel.Radius, threats.Survivors)) continue;
        int caught = 0;
        for (const Threats::Zombie& z : threats.Zombies) caught += glm::distance(z.Position, barrel.Position) < barrel.Radius;
        if (caught > bestCaught) {
            bestCaught = caught;
            bestBarrel = static_cast<int>(b);
        }
    }
    if (bestBarrel >= 0) return Pick{Pick::Kind::Barrel, bestBarrel, threats.Barrels[bestBarrel].Position};
    // The nearest to a survivor among the zombies that may be shot, those that blow up first.
    int nearest = -1;
    bool nearestBlows = false;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < threats.Zombies.size(); ++i) {
        const Threats::Zombie& z = threats.Zombies[i];
        if (!SparesSurvivors(z.Position, z.BlastRadius, threats.Survivors)) continue;
        const bool blows = z.BlastRadius > 0.0f;
        const float d = NearestDistance(z.Position, threats.Survivors);
        if ((blows && !nearestBlows) || (blows == nearestBlows && d < nearestDistance)) {
            nearestDistance = d;
            nearestBlows = blows;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest < 0) return std::nullopt;
    return Pick{Pick::Kind::Zombie, nearest, threats.Zombies[nearest].Position};
}

}  // namespace Rooftop::Autoplay
