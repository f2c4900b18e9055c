#pragma once
// The authored record of a bot kind: survivor or zombie, its hit points, speed, blows, reward,
// scale, skins and armour. Shared by every bot that wears it. Record file:
//   "BotConfig": { "Walker": { "Type": "Zombie", "HP": 10, "Speed": 3, "Damage": 1,
//                              "AttackTime": 1, "DeathDespawnTime": 2, "Reward": [1, 2],
//                              "Skins": [0, 2], "Equipment": "HelmetOnly" } }

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class JsonField;
}
namespace Rooftop::Flow {
class RecordReader;
class RecordRegistry;
}  // namespace Rooftop::Flow

namespace Rooftop::Combat {

struct EquipmentConfig;

enum class BotType : int { Zombie = 0, Friendly = 1 };
enum class EnemyType : int { Default = 0, Fire = 1 };

struct BotConfig {
    static constexpr const char* RecordType = "BotConfig";

    BotType Type = BotType::Zombie;
    Combat::EnemyType EnemyType = Combat::EnemyType::Default;  // Fire: the death is a launch and a blast
    float ScaleFactor = 1.0f;                                  // uniform body scale; also scales the climb distances
    Engine::Vector2 Skins{0.0f};                               // inclusive range of skin indices drawn at spawn
    int HP = 0;                                                // hit points
    float Speed = 0.0f;                                        // run speed, units per second
    float ClimbSpeed = 3.0f;                                   // climbing speed factor
    int Damage = 0;                                            // hit points one blow takes
    float AttackTime = 0.0f;                                   // seconds between blows
    float AttackForce = 0.0f;                                  // kept with the record; no behaviour reads it
    float DeathDespawnTime = 0.0f;                             // seconds from the start of dying to the death report
    Engine::Vector2 Reward{0.0f};                // coin range: a whole number from ceil(x) to ceil(y) inclusive
    std::shared_ptr<EquipmentConfig> Equipment;  // armour worn; none for most bots

    // One coin reward drawn from the range with the engine's random state.
    int DrawReward() const;

    // Checked: hit points and scale positive, times and speeds not negative, reward and skin
    // ranges ordered, skins inside the rig's skins, a fire zombie wearing a vest with at least
    // three effects the first of which carries an ExplosiveController.
    static std::shared_ptr<BotConfig> FromJson(const Engine::JsonField& fields, Flow::RecordReader& reader);
};

// The record types of the bots and their armour, registered with the run's registry.
void RegisterBotRecords(Flow::RecordRegistry& registry);

}  // namespace Rooftop::Combat
