#pragma once
// The game's content as one run uses it: the registry of the current Runtime with every record
// type of the game registered, and the loading of a content folder (records, level files, the
// intro flight) with the whole content check. The game refuses to start on content that fails
// the check; `rooftop --check-content` prints its lines. Each owner of record types adds its
// registration to GameContent.cpp.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class TimelineAsset;
}

namespace Rooftop::Combat {
struct GunConfig;
}

namespace Rooftop::Flow {

class RecordRegistry;
struct AudioConfig;
struct LevelsConfig;
struct UpgradeConfig;

// Registers every record type of the game (a second call adds nothing).
void RegisterGameRecords(RecordRegistry& registry);

// The registry of the current run (a service of the current Runtime), its types registered.
RecordRegistry& GameRecords();

// What the scene is assembled from.
struct GameContent {
    std::shared_ptr<LevelsConfig> Levels;                  // the "Main" catalogue
    std::vector<std::shared_ptr<UpgradeConfig>> Upgrades;  // Damage, Radius, Speed
    std::vector<std::shared_ptr<AudioConfig>> Sounds;      // by ID
    std::shared_ptr<const Engine::TimelineAsset> Intro;    // flights/intro.json
    std::shared_ptr<Combat::GunConfig> Gun;                // the player's gun: the first GunConfig by id
};

// Loads `contentRoot` into `registry` and checks it. True when nothing was reported; every fault
// is one line of registry.Errors(): "<file>: <JSON path>: <what was expected>".
bool LoadGameContent(RecordRegistry& registry, const std::string& contentRoot, GameContent& content);

}  // namespace Rooftop::Flow
