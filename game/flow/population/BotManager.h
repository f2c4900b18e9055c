#pragma once
// The bot population of a level: places the survivors of every building and the zombies of the
// current building wave by wave when the flight releases them, keeps zombies that find no free
// spawn point in a first-in first-out queue and feeds them in as points free up (ground points
// every QueueTime, climb points every ClimbQueueTime seconds), counts the zombies that start
// dying to tell the timeline when a building is cleared and, after WinTime, when the level is
// won, keeps the coins earned in the level, drives the progress bar, and ends the level in defeat
// when a survivor dies. It owns the two bot pools.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/IntegerConversion.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/bots/BotPopulation.h"
#include "game/combat/bots/HarmSource.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
}  // namespace Engine
namespace Quillon::Common {
class Pool;
}
namespace Rooftop::Ui {
class UIController;
}
namespace Rooftop::Combat {
class BotController;
class CameraController;
struct BotConfig;
}  // namespace Rooftop::Combat

namespace Rooftop::Flow {

class LevelController;
class GameManager;
class PointController;
class TimelineManager;
struct LevelConfig;
enum class SignalType : int;

class BotManager : public Engine::Behaviour, public Combat::BotPopulation {
public:
    static inline const std::string Bot_Spawn_Event = "BotSpawn";                           // payload: BotController*
    static inline const std::string On_Last_Bot_Start_Dying_Event = "OnLastBotStartDying";  // no payload
    static constexpr int ZombiesMadeInAdvance = 10;
    static constexpr int FriendliesMadeInAdvance = 5;

    Engine::Ref<Engine::GameObject> ZombieTemplate;    // authored
    Engine::Ref<Engine::GameObject> FriendlyTemplate;  // authored
    float WinTime = 1.0f;                              // seconds from the last zombie dying to the win signal
    // Authored scene references; when empty, the ones GameManager holds are used.
    Engine::Ref<TimelineManager> Timeline;
    Engine::Ref<Ui::UIController> UiController;
    Engine::Ref<Combat::CameraController> CameraRig;

    BotManager() = default;
    // Authored fields only: the clone makes its own pools.
    BotManager(const BotManager& other)
        : Engine::Behaviour(other),
          ZombieTemplate(other.ZombieTemplate),
          FriendlyTemplate(other.FriendlyTemplate),
          WinTime(other.WinTime),
          Timeline(other.Timeline),
          UiController(other.UiController),
          CameraRig(other.CameraRig) {}

    // First release of a level: every survivor and the first wave of the first building.
    void SpawnBots(const LevelConfig& lvlConfig, LevelController& lvlController);
    // Release of the next building's zombies.
    void StartNextBuilding();
    // Places one bot on a point (survivors cower; zombies run or climb to the nearest survivor).
    void SpawnBot(const std::shared_ptr<Combat::BotConfig>& botConfig, PointController* spawnPoint, bool emote);
    // Every bot back to its pool and the level's counts cleared.
    void ResetBots();
    // Saturates at the limits of an int rather than overflowing.
    void AddLevelReward(int reward) {
        _levelRewardCounter = Engine::SaturatingNarrow<int>(std::int64_t{_levelRewardCounter} + reward);
    }
    // A bot's kill reward: added to the level's coins and, when positive, popped up at `position`.
    void PayBotReward(int reward, Engine::Vector3 position) override;
    int GetLevelReward() const { return _levelRewardCounter; }
    // Position of the nearest survivor (3D distance, or with ignoreY on the ground plane), or
    // zero when there is none; the first wins ties.
    Engine::Vector3 GetNearestFriendly(Engine::Vector3 pos) const override { return GetNearestFriendly(pos, false); }
    Engine::Vector3 GetNearestFriendly(Engine::Vector3 pos, bool ignoreY) const;

    // The scene's manager (the one enabled); null when none is.
    static BotManager* Instance();

    // Read by tests and the progress display.
    const std::vector<Combat::BotController*>& ActiveBots() const { return _activeBots; }
    std::size_t QueuedZombies() const { return _zombieQueue.size(); }
    int ActiveZombies() const { return _activeZombieCounter; }
    int TotalZombies() const { return _totalZombies; }
    int TotalZombiesDying() const { return _totalZombieDying; }
    int CurrentBuilding() const { return _currentBuilding; }
    bool IsCleared() const { return _isCleared; }
    // What killed the survivor whose death lost this attempt (None while none has died).
    Combat::HarmSource LossCause() const { return _lossCause; }
    float Progress() const;

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize();
    void SpawnNextWave();
    // Places `config` on the first free zombie point of the current building, else queues it.
    void PlaceOrQueue(const std::shared_ptr<Combat::BotConfig>& config);
    // Serves the queue on the free points of one kind; false when the queue ran dry (the frame step ends).
    bool ServeQueue(bool climbPoints, float& timer, float period, float dt);
    std::vector<PointController*>* ZombiePoints();
    void UpdateProgressBar();
    void OnBotDeath(Combat::BotController* bot);
    void OnBotStartDying(Combat::BotController* bot);
    void OnTimelineMarkerComplete(SignalType signal);
    Quillon::Common::Pool* PoolOf(const Combat::BotController& bot) const;
    // ResetBot, then back to its pool.
    void Recycle(Combat::BotController& bot);
    GameManager* Game() const;
    TimelineManager* TimelineOf() const;
    Ui::UIController* UiOf() const;
    Combat::CameraController* CameraOf() const;

    float _queueTime = 1.0f;
    float _climbQueueTime = 3.0f;
    Quillon::Common::Pool* _zombiePool = nullptr;  // owned by GamePoolManager
    Quillon::Common::Pool* _friendlyPool = nullptr;
    std::vector<Combat::BotController*> _activeBots;  // placement order; pooled bots never die
    int _activeZombieCounter = 0;
    int _waveCounter = 0;
    int _totalWaves = 0;
    int _totalZombies = 0;
    int _zombieDying = 0;
    int _totalZombieDying = 0;
    int _zombieDead = 0;
    float _winTimer = 0.0f;
    bool _isCleared = false;
    bool _survivorLost = false;  // a survivor died in this attempt: no win signal follows any more
    Combat::HarmSource _lossCause = Combat::HarmSource::None;
    std::deque<std::shared_ptr<Combat::BotConfig>> _zombieQueue;
    bool _waveCheck = false;
    bool _queueCheck = false;
    float _waveTimer = 0.0f;
    float _queueTimer = 0.0f;
    float _climbQueueTimer = 0.0f;
    float _waveSpawnTime = 0.0f;
    bool _isInitialized = false;
    int _levelRewardCounter = 0;
    int _currentBuilding = 0;
    int _totalBuildings = 0;
    int _currentBuildingTotalWaves = 0;
    int _totalZombiesOnBuilding = 0;
    // The level in play (records outlive the level; the controller is the level's scene object).
    const LevelConfig* _levelConfig = nullptr;
    Engine::Ref<LevelController> _levelController;
    // Agents switched off while their bot was moved onto its point, switched on again next frame.
    std::vector<Engine::Ref<Engine::NavMeshAgent>> _agentsToEnable;
    std::vector<PointController*>* _zombiePoints = nullptr;  // the current building's, owned by the level
    int _zombiePointsBuilding = -1;                          // the building they belong to; -1: look again
    mutable Engine::Ref<GameManager> _game;  // found, never made: scenes without the game flow have none
};

}  // namespace Rooftop::Flow
