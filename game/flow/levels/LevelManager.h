#pragma once
// The level catalogue in the scene: one inactive scene object per level record, built at start;
// switches the active one, shows a level (LoadLevel, as the intro flight begins) and starts it
// (StartLevel, when the intro has ended: the level's flight is handed to the timeline).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Rooftop::Flow {

class BotManager;
class LevelController;
struct LevelConfig;
struct LevelsConfig;
struct LevelPropBuilders;

class LevelManager : public Engine::Behaviour {
public:
    static inline const std::string Level_Changed_Event = "LevelChanged";

    LevelManager();
    ~LevelManager() override;

    // Authored references.
    Engine::Ref<Flow::BotManager> BotManager;
    std::shared_ptr<LevelsConfig> SceneLevels;
    // How barrels and crates of the level files are made (set by the scene assembly; without it
    // they are plain placeholder objects).
    std::shared_ptr<LevelPropBuilders> PropBuilders;

    // One inactive level object per record, in catalogue order (replaces the list).
    void SpawnLevelObjects();
    // An index outside the list becomes 0; with disableLevels every level object and the current
    // flight placeholder are deactivated.
    void SetCurrentLevel(int currentLevel, bool disableLevels);
    void LoadLevel(int levelIndex);
    void StartLevel(int levelIndex);
    void DisableLevels();
    void RestartCurrentLevel() {}

    int CurrentLevel() const { return _currentLevel; }
    LevelController* CurrentLevelController() const { return _currentLevelController.Get(); }
    LevelController* GetCurrentLevelController() const { return CurrentLevelController(); }
    // The record of the current level; null without a catalogue.
    LevelConfig* GetCurrentLevelConfig() const;
    int LevelCount() const;
    const std::vector<Engine::Ref<Engine::GameObject>>& LevelObjects() const { return _levelObjects; }

private:
    void SetProgressBar(float value);
    void HideFakePlayer();

    int _currentLevel = 0;
    Engine::Ref<LevelController> _currentLevelController;
    std::vector<Engine::Ref<Engine::GameObject>> _levelObjects;
};

}  // namespace Rooftop::Flow
