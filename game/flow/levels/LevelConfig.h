#pragma once
// The level records: the catalogue, one level, one building stop of a level and one wave of
// zombies. Records refer to each other and to bot records by id. Record types:
//   "LevelsConfig": { "Main": { "LevelFinishTime": 2, "Levels": ["Level01", "Level02"] } }
//   "LevelConfig":  { "Level01": { "LevelTemplate": "01", "FriendlyBotConfig": "Survivor",
//                     "Buildings": [ { "Waves": [ { "NextWaveSpawnTime": 0.5, "Bots": ["Walker", "Walker"] } ] } ] } }
// "LevelTemplate" names the level file content/levels/<name>.json (buildings, spawn points,
// barrels, crates and the flight), which LevelFactory builds into the level's scene object.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class JsonField;
}

namespace Rooftop::Combat {
struct BotConfig;
}

namespace Rooftop::Flow {

class RecordReader;
struct LevelDocument;

struct WaveConfig {
    float NextWaveSpawnTime = 0.5f;                        // seconds between looks at the queue before the next wave
    std::vector<std::shared_ptr<Combat::BotConfig>> Bots;  // one entry per bot
};

struct LevelBuildingConfig {
    std::vector<WaveConfig> Waves;
};

struct LevelConfig {
    static constexpr const char* RecordType = "LevelConfig";

    std::string LevelTemplate;  // level file name under content/levels/, without ".json"
    int RewardAmount = 0;       // authored, not read: the payout is the sum of kill rewards
    std::shared_ptr<Combat::BotConfig> FriendlyBotConfig;
    float QueueTime = 1.0f;                      // seconds between queue checks of ground points
    float ClimbQueueTime = 3.0f;                 // seconds between queue checks of climb points
    std::vector<LevelBuildingConfig> Buildings;  // in flight order; entry i is spawn group i

    // The parsed level file (read with the record, so a broken file is a load error).
    std::shared_ptr<const LevelDocument> Document;

    // Entries of all waves of building `index` (0 outside the list).
    int ZombiesOnBuilding(int index) const;

    static std::shared_ptr<LevelConfig> FromJson(const Engine::JsonField& fields, RecordReader& reader);
};

struct LevelsConfig {
    static constexpr const char* RecordType = "LevelsConfig";
    static constexpr const char* MainId = "Main";  // the catalogue the game plays

    float LevelFinishTime = 2.0f;                      // seconds from the win signal to the win
    float TimelineFinishLoopMultiplier = 4.0f;         // flight speed after a loop's building is cleared
    std::vector<std::shared_ptr<LevelConfig>> Levels;  // play order; index 0 is level 1

    static std::shared_ptr<LevelsConfig> FromJson(const Engine::JsonField& fields, RecordReader& reader);
};

}  // namespace Rooftop::Flow
