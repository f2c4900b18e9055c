/*
 * Keeps one scene object per catalogue record and switches which of them is active.
 * SpawnLevelObjects has to fill the list first; until then LoadLevel and StartLevel return at
 * once. Both turn off the object at the current index, turn on the requested one, cache its
 * LevelController and bake its navigation mesh. StartLevel also resets the level, reports the
 * start to analytics, gives the flight director to the timeline and resets the bots.
 */
#include "game/flow/levels/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/controls/Slider.h"
#include "game/base/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/ui/UIController.h"

namespace Rooftop::Flow {

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// Counts catalogue records, not spawned objects; the range checks on level indexes further down
// use the object list instead.
int LevelManager::LevelCount() const {
    return SceneLevels ? static_cast<int>(SceneLevels->Levels.size()) : 0;
}

LevelConfig* LevelManager::GetCurrentLevelConfig() const {
    // This also covers a missing catalogue: LevelCount is then 0, so SceneLevels is not
    // dereferenced below.
    if (_currentLevel < 0 || _currentLevel >= LevelCount()) return nullptr;
    return SceneLevels->Levels[static_cast<std::size_t>(_currentLevel)].get();
}

// A record without a document still gets an object, so that index i means the same level here and
// in SceneLevels->Levels.
void LevelManager::SpawnLevelObjects() {
    _levelObjects.clear();
    if (!SceneLevels) return;
    for (const auto& level : SceneLevels->Levels) {
        Engine::GameObject* object = nullptr;
        if (level && level->Document) {
            object =
                BuildLevelObject(*level->Document, "Level " + level->LevelTemplate, transform(), PropBuilders.get());
        } else {
            // A record whose file did not load (refused by the content check): an empty level.
            object = Engine::GameObject::Create("Level (empty)", transform());
        }
        object->SetActive(false);
        _levelObjects.emplace_back(object);
    }
}

// Works on the cached controller, so call it only after _currentLevelController has been set for
// the new level.
void LevelManager::HideFakePlayer() {
    LevelController* controller = _currentLevelController.Get();
    if (Engine::PlayableDirector* fake = controller ? controller->FakePlayer() : nullptr)
        fake->gameObject()->SetActive(false);
}

// Moves the index only; activating a level and caching its controller are left to LoadLevel and
// StartLevel. The index changes before DisableLevels runs, so it is the new level's flight
// placeholder that gets turned off.
void LevelManager::SetCurrentLevel(int currentLevel, bool disableLevels) {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(_levelObjects.size())) currentLevel = 0;
    _currentLevel = currentLevel;
    if (disableLevels) DisableLevels();
}

void LevelManager::DisableLevels() {
    for (std::size_t i = 0; i < _levelObjects.size(); ++i) {
        Engine::GameObject* level = _levelObjects[i].Get();
        if (!level) continue;
        if (static_cast<int>(i) == _currentLevel) {
            // Looked up on the object, since the cached controller may still belong to the level
            // before SetCurrentLevel moved the index.
            LevelController* controller = level->GetComponent<LevelController>();
            if (Engine::PlayableDirector* fake = controller ? controller->FakePlayer() : nullptr)
                fake->gameObject()->SetActive(false);
        }
        level->SetActive(false);
    }
}

void LevelManager::SetProgressBar(float value) {
    GameManager* game = GameManager::Instance();
    Ui::UIController* ui = game ? game->UiController.Get() : nullptr;
    if (Engine::Slider* bar = ui ? ui->LevelProgressBar.Get() : nullptr) bar->SetValue(value);
}

void LevelManager::LoadLevel(int levelIndex) {
    if (_levelObjects.empty()) return;  // an empty catalogue (refused by the content check)
    if (levelIndex < 0 || levelIndex >= static_cast<int>(_levelObjects.size())) levelIndex = 0;
    // Turning off comes first, so loading the level already shown switches it off and on again
    // instead of leaving it off.
    if (Engine::GameObject* shown = _levelObjects[static_cast<std::size_t>(_currentLevel)].Get())
        shown->SetActive(false);
    Engine::GameObject* level = _levelObjects[static_cast<std::size_t>(levelIndex)].Get();
    if (level) level->SetActive(true);
    // Listeners still read the previous index here.
    EventManager::TriggerEvent(Level_Changed_Event);
    _currentLevel = levelIndex;
    // An empty level has no LevelController, so this may be null and the calls below check for it.
    _currentLevelController = level ? level->GetComponent<LevelController>() : nullptr;
    if (LevelController* controller = _currentLevelController.Get()) controller->BakeNavMesh();
    HideFakePlayer();
    SetProgressBar(0.0f);
}

// Unlike LoadLevel it triggers no Level_Changed_Event.
void LevelManager::StartLevel(int levelIndex) {
    if (_levelObjects.empty()) return;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(_levelObjects.size())) levelIndex = 0;
    if (Engine::GameObject* shown = _levelObjects[static_cast<std::size_t>(_currentLevel)].Get())
        shown->SetActive(false);
    Engine::GameObject* level = _levelObjects[static_cast<std::size_t>(levelIndex)].Get();
    if (level) level->SetActive(true);
    _currentLevel = levelIndex;
    _currentLevelController = level ? level->GetComponent<LevelController>() : nullptr;
    LevelController* controller = _currentLevelController.Get();
    if (controller) {
        controller->BakeNavMesh();
        controller->ResetLevel();
    }
    HideFakePlayer();
    // Indexes count from 0 but the reported names from 1: index 0 is "Level 1".
    Engine::Service<Engine::PlatformServices>().analytics.TrackProgression(
        Engine::ProgressionStatus::Start, "Level " + std::to_string(_currentLevel + 1));
    GameManager* game = GameManager::Instance();
    if (TimelineManager* timeline = game ? game->TimelineManager.Get() : nullptr) {
        // The director is handed over although HideFakePlayer has just deactivated its object; a
        // level without a controller passes null.
        timeline->SetLevelDirector(controller ? controller->FakePlayer() : nullptr);
    }
    SetProgressBar(0.0f);
    // The member BotManager hides the class of the same name, hence Flow:: in the type.
    if (Flow::BotManager* bots = BotManager.Get()) bots->ResetBots();
}

}  // namespace Rooftop::Flow
