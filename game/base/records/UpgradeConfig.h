#pragma once
// The upgrade tracks bought with coins between levels: damage, radius and fire speed. A track is
// a list of steps; an upgrade level L (1-based) means step L is in force, entry L-1 has been
// applied, and entry L is the next one to buy. Record type "UpgradeConfig":
//   "UpgradeConfig": { "Damage": { "Type": "Damage", "Upgrades": [ { "Level": 1, "Value": 10, "Cost": 0 }, ... ] } }

#include <memory>
#include <vector>

namespace Engine {
class JsonField;
}

namespace Rooftop::Flow {

class RecordReader;

enum class UpgradeType : int { Damage = 0, Radius = 1, Speed = 2 };

// One step of a track.
struct UpgradeParams {
    int Level = 1;       // the step's number; the first step's is the track's default stored level
    float Value = 0.0f;  // the effect, applied by the player (damage, radius in units, shots per second)
    int Cost = 0;        // coins taken when this step is bought
};

struct UpgradeConfig {
    static constexpr const char* RecordType = "UpgradeConfig";

    UpgradeType Type = UpgradeType::Damage;
    std::vector<UpgradeParams> Upgrades;  // step k (1-based) is entry k-1

    // A track needs at least one step; costs are not negative.
    static std::shared_ptr<UpgradeConfig> FromJson(const Engine::JsonField& fields, RecordReader& reader);
};

}  // namespace Rooftop::Flow
