/*
 * Timeline markers release a building's bots, and Update then feeds in later waves and queued
 * zombies on timers. Placements go through SpawnBot, which takes a bot from its pool, puts it on a
 * spawn point and adds it to _activeBots, the list that targeting, win and loss handling share.
 * Start-of-dying events advance the building and level counts, while death events recycle a zombie
 * or, for a survivor, lose the attempt. The totals and the choice between first and later release
 * build on state left from before, so ResetBots has to run between two attempts.
 */
#include "game/flow/population/BotManager.h"

#include <algorithm>

#include "common/core/GamePoolManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/controls/Slider.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/camera/CameraController.h"
#include "game/combat/player/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/PointController.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/ui/UIController.h"

namespace Rooftop::Flow {

using Combat::BotController;
using Combat::BotType;

namespace {
Engine::Ref<BotManager> s_current;  // the enabled manager of the scene

// The entries of all waves of a building.
int EntriesOf(const LevelBuildingConfig& building) {
    // Entries are counted whatever their type. The total can match the deaths counted in
    // OnBotStartDying only if each entry is a zombie that really gets spawned.
    int count = 0;
    for (const WaveConfig& wave : building.Waves) count += static_cast<int>(wave.Bots.size());
    return count;
}
}  // namespace

BotManager* BotManager::Instance() {
    return s_current.Get();
}

// Only the authored references need remapping: the copy constructor leaves out the pools and
// cached lookups, so a clone finds its own.
void BotManager::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(ZombieTemplate);
    map.Remap(FriendlyTemplate);
    map.Remap(Timeline);
    map.Remap(UiController);
    map.Remap(CameraRig);
}

void BotManager::Awake() {
    // Capacity only, not a limit: it spares reallocations during play.
    _activeBots.reserve(64);
    _agentsToEnable.reserve(16);
    Initialize();
}

void BotManager::OnEnable() {
    s_current = this;
    BecomeCurrent(this);
    EventManager::StartListening(BotController::Bot_Death_Event, this, &BotManager::OnBotDeath);
    EventManager::StartListening(BotController::Bot_Start_Dying_Event, this, &BotManager::OnBotStartDying);
    EventManager::StartListening(TimelineManager::Timeline_Marker_Complete_Event, this,
                                 &BotManager::OnTimelineMarkerComplete);
}

void BotManager::OnDisable() {
    // Cleared only if it still points here: when another manager was enabled in the meantime,
    // disabling this one must not take away the newer entry.
    if (s_current.Get() == this) s_current.Reset();
    StopBeingCurrent();
    EventManager::StopListening(BotController::Bot_Death_Event, this, &BotManager::OnBotDeath);
    EventManager::StopListening(BotController::Bot_Start_Dying_Event, this, &BotManager::OnBotStartDying);
    EventManager::StopListening(TimelineManager::Timeline_Marker_Complete_Event, this,
                                &BotManager::OnTimelineMarkerComplete);
}

void BotManager::Initialize() {
    // Both Awake and SpawnBots call this, so whichever comes first sets up the pools and the later
    // call must not allocate or warm them again.
    if (_isInitialized) return;
    _isInitialized = true;
    _zombiePool = Quillon::Common::GamePoolManager::GetPool(ZombieTemplate.Get());
    _friendlyPool = Quillon::Common::GamePoolManager::GetPool(FriendlyTemplate.Get());
    if (_zombiePool) _zombiePool->Allocate(ZombiesMadeInAdvance);
    if (_friendlyPool) {
        _friendlyPool->Allocate(FriendliesMadeInAdvance);
        // One survivor wakes once here, so the first level's placement pays no first-use costs.
        if (Engine::GameObject* warm = _friendlyPool->Spawn()) _friendlyPool->Unspawn(warm);
    }
    // Taken from WinTime here because that is an authored value, not known to the member's own
    // initializer.
    _winTimer = WinTime;
}

// ---- scene references --------------------------------------------------------------------------

GameManager* BotManager::Game() const {
    if (!_game) _game = Engine::FindObjectOfType<GameManager>();
    return _game.Get();
}

TimelineManager* BotManager::TimelineOf() const {
    if (Timeline) return Timeline.Get();
    GameManager* game = Game();
    return game ? game->TimelineManager.Get() : nullptr;
}

Ui::UIController* BotManager::UiOf() const {
    if (UiController) return UiController.Get();
    GameManager* game = Game();
    return game ? game->UiController.Get() : nullptr;
}

Combat::CameraController* BotManager::CameraOf() const {
    if (CameraRig) return CameraRig.Get();
    GameManager* game = Game();
    // Without an authored rig the camera is reached through the player; a missing game manager or
    // player gives null, which SpawnBots accepts.
    Combat::PlayerController* player = game ? game->PlayerController.Get() : nullptr;
    return player ? player->GetCameraController() : nullptr;
}

// ---- releases ----------------------------------------------------------------------------------

std::vector<PointController*>* BotManager::ZombiePoints() {
    // The level hands out its stop's own list; looked up once per building, as the lookup walks the stop.
    if (_zombiePointsBuilding != _currentBuilding || !_levelController) {
        // An empty controller reference also leads here, so a list cached from a level that is
        // gone is replaced by null instead of being returned. Callers treat null as having no free
        // point.
        LevelController* level = _levelController.Get();
        _zombiePoints = level ? &level->GetZombieSpawnPoints(_currentBuilding) : nullptr;
        _zombiePointsBuilding = _currentBuilding;
    }
    return _zombiePoints;
}

void BotManager::SpawnBots(const LevelConfig& lvlConfig, LevelController& lvlController) {
    Initialize();
    _levelConfig = &lvlConfig;
    _levelController = &lvlController;
    // Forces a new lookup: the cached index may also be 0 from the previous level, and its list
    // would then pass for this level's.
    _zombiePointsBuilding = -1;
    _currentBuilding = 0;
    const auto& buildings = lvlConfig.Buildings;
    const bool hasFirstWave = !buildings.empty() && !buildings[0].Waves.empty();
    _waveSpawnTime = hasFirstWave ? buildings[0].Waves[0].NextWaveSpawnTime : 0.0f;
    _totalBuildings = static_cast<int>(buildings.size());
    _queueTime = lvlConfig.QueueTime;
    _climbQueueTime = lvlConfig.ClimbQueueTime;
    if (Combat::CameraController* camera = CameraOf()) camera->StartRotate();
    // The totals here and in the loop below are added to, not assigned, so they must be zero on
    // entry; ResetBots sees to that.
    _totalZombiesOnBuilding += buildings.empty() ? 0 : EntriesOf(buildings[0]);
    for (int i = 0; i < _totalBuildings; ++i) {
        // Survivors of all buildings are placed before the first zombie, because SpawnBot picks a
        // zombie's target from the survivors already in _activeBots. In the other order the target
        // would be the zero vector.
        for (PointController* point : lvlController.GetFriendlySpawnPoints(i))
            SpawnBot(lvlConfig.FriendlyBotConfig, point, true);
        _totalWaves += static_cast<int>(buildings[static_cast<std::size_t>(i)].Waves.size());
        _totalZombies += EntriesOf(buildings[static_cast<std::size_t>(i)]);
    }
    _currentBuildingTotalWaves = buildings.empty() ? 0 : static_cast<int>(buildings[0].Waves.size());
    if (hasFirstWave) {
        for (const auto& entry : buildings[0].Waves[0].Bots) PlaceOrQueue(entry);
    }
    // The counter is now the index of the next wave. With three waves it becomes 1 and 1 < 3 keeps
    // the wave check on; with a single wave 1 < 1 turns it off.
    _waveCounter += 1;
    _waveCheck = _waveCounter < _currentBuildingTotalWaves;
    _queueCheck = !_zombieQueue.empty();
    UpdateProgressBar();
}

void BotManager::StartNextBuilding() {
    _totalZombiesOnBuilding = 0;
    _waveCounter = 0;
    _currentBuilding += 1;
    const LevelConfig* level = _levelConfig;
    // Past the last building nothing is left to release: with three buildings the indices run from
    // 0 to 2, so reaching 3 stops both timed checks.
    if (!level || _currentBuilding >= static_cast<int>(level->Buildings.size())) {
        _waveCheck = _queueCheck = false;
        return;
    }
    const LevelBuildingConfig& building = level->Buildings[static_cast<std::size_t>(_currentBuilding)];
    _totalZombiesOnBuilding = EntriesOf(building);
    _currentBuildingTotalWaves = static_cast<int>(building.Waves.size());
    // Survivors of all buildings are in the list from the start, so this reaches those on other
    // roofs too; the ones with IsWinEmote set are left alone.
    for (BotController* bot : _activeBots) {
        if (bot->Type() == BotType::Friendly && !bot->IsWinEmote) bot->StartFear(true);
    }
    if (!building.Waves.empty()) {
        for (const auto& entry : building.Waves[0].Bots) PlaceOrQueue(entry);
    }
    _waveCounter = 1;
    // The wave check goes on even for a single wave. SpawnNextWave then finds index 1 outside a
    // count of 1, switches the check off and leaves the queue check on only if zombies are
    // waiting.
    _waveCheck = _queueCheck = true;
}

// Releases the wave at index _waveCounter and closes the wave check after the last one. With three
// waves, the call at 1 places Waves[1] and returns since 2 < 3; the call at 2 places Waves[2],
// reaches 3 and falls through to the reset below.
void BotManager::SpawnNextWave() {
    const LevelConfig* level = _levelConfig;
    const bool inRange = level && _waveCounter >= 1 && _waveCounter < _currentBuildingTotalWaves &&
                         _currentBuilding < static_cast<int>(level->Buildings.size());
    if (inRange) {
        const WaveConfig& wave =
            level->Buildings[static_cast<std::size_t>(_currentBuilding)].Waves[static_cast<std::size_t>(_waveCounter)];
        for (const auto& entry : wave.Bots) {
            // Null entries and other bot types are passed over.
            if (entry && entry->Type == BotType::Zombie) PlaceOrQueue(entry);
        }
        _waveSpawnTime = wave.NextWaveSpawnTime;
        _waveCounter += 1;
        if (_waveCounter < _currentBuildingTotalWaves) return;
    }
    _waveCounter = 0;
    _waveCheck = false;
    _queueCheck = !_zombieQueue.empty();
}

void BotManager::PlaceOrQueue(const std::shared_ptr<Combat::BotConfig>& config) {
    if (std::vector<PointController*>* points = ZombiePoints()) {
        // Points are tried in list order, ground and climb points alike; the split by kind applies
        // only when the queue is served.
        for (PointController* point : *points) {
            if (!point->IsOccupied()) {
                SpawnBot(config, point, false);
                return;
            }
        }
    }
    _zombieQueue.push_back(config);
    // A queued zombie is always served: a follow-up wave queued while later waves remain would
    // otherwise hold the wave check (which waits for an empty queue) for good.
    _queueCheck = true;
}

void BotManager::SpawnBot(const std::shared_ptr<Combat::BotConfig>& botConfig, PointController* spawnPoint,
                          bool emote) {
    if (!botConfig || !spawnPoint) return;
    // Any other type has no pool, so nothing is spawned for it.
    Quillon::Common::Pool* pool = botConfig->Type == BotType::Friendly ? _friendlyPool
                                  : botConfig->Type == BotType::Zombie ? _zombiePool
                                                                       : nullptr;
    Engine::GameObject* object = pool ? pool->Spawn() : nullptr;
    BotController* bot = object ? object->GetComponent<BotController>() : nullptr;
    if (!bot) {
        // An object without a BotController goes straight back, so that it is not lost to the
        // pool.
        if (object) pool->Unspawn(object);
        return;
    }
    bot->SetConfig(botConfig);
    bot->ApplySkin();
    const bool climbPoint = spawnPoint->PointType() == PointType::Enemy_Climb;
    // The agent is kept off while the transform is set, and Update switches it on at the start of
    // its next run. Bots on climb points are not put on that list.
    if (!climbPoint && bot->Agent()) {
        bot->Agent()->SetEnabled(false);
        _agentsToEnable.emplace_back(bot->Agent());
    }
    spawnPoint->SetOccupant(bot->transform());
    bot->transform()->SetPositionAndRotation(spawnPoint->transform()->position(), spawnPoint->transform()->rotation());
    _activeBots.push_back(bot);
    if (botConfig->Type == BotType::Friendly) {
        bot->StartFear(emote);
    } else {
        const Engine::Vector3 p = spawnPoint->transform()->position();
        Engine::Vector3 destination;
        if (climbPoint) {
            bot->SetClimbing();
            // The target lies straight above the climb point at the survivor's height. From (2, 0,
            // 5), with the nearest survivor at (4, 9, 6), it is (2, 9, 5). The survivor is chosen
            // on the ground plane so that the height of the wall does not sway the choice.
            destination = {p.x, GetNearestFriendly(p, true).y, p.z};
        } else {
            destination = GetNearestFriendly(p);
        }
        bot->StartMoving(destination);
        _activeZombieCounter += 1;
    }
    // Sent last, so listeners get a bot that is already placed, listed and given its orders.
    EventManager::TriggerEvent<BotController*>(Bot_Spawn_Event, bot);
}

void BotManager::ResetBots() {
    for (BotController* bot : _activeBots) Recycle(*bot);
    _waveCheck = _queueCheck = false;
    _totalZombieDying = _zombieDead = _totalZombies = _zombieDying = _waveCounter = _totalWaves = 0;
    _currentBuildingTotalWaves = _totalZombiesOnBuilding = _currentBuilding = _totalBuildings = 0;
    _activeBots.clear();
    _zombieQueue.clear();
    // Otherwise the next Update would switch on the agents of bots that have just gone back to the
    // pool.
    _agentsToEnable.clear();
    _zombiePointsBuilding = -1;
    _activeZombieCounter = 0;
    _levelRewardCounter = 0;
    _isCleared = _survivorLost = false;
    _lossCause = Combat::HarmSource::None;
    _winTimer = WinTime;
}

void BotManager::Recycle(BotController& bot) {
    bot.ResetBot();
    // Pooled with its agent off, so that waking in the pool looks for no mesh; SpawnBot turns it on.
    if (Engine::NavMeshAgent* agent = bot.Agent()) agent->SetEnabled(false);
    if (Quillon::Common::Pool* pool = PoolOf(bot)) pool->Unspawn(bot.gameObject());
}

Quillon::Common::Pool* BotManager::PoolOf(const BotController& bot) const {
    return bot.Type() == BotType::Friendly ? _friendlyPool : _zombiePool;
}

void BotManager::PayBotReward(int reward, Engine::Vector3 position) {
    // Booked before the sign is tested: a negative reward still lowers the level's coins, it just
    // shows no popup.
    AddLevelReward(reward);
    if (reward <= 0) return;
    if (Ui::UIController* ui = UiOf()) ui->ShowMoney(reward, position);
}

Engine::Vector3 BotManager::GetNearestFriendly(Engine::Vector3 pos, bool ignoreY) const {
    Engine::Vector3 nearest(0.0f);
    float best = 0.0f;
    bool found = false;
    const Engine::Vector3 from = ignoreY ? Engine::Vector3(pos.x, 0.0f, pos.z) : pos;
    for (const BotController* bot : _activeBots) {
        if (bot->Type() != BotType::Friendly) continue;
        const Engine::Vector3 at = bot->transform()->position();
        const float d = glm::distance(from, ignoreY ? Engine::Vector3(at.x, 0.0f, at.z) : at);
        // The found flag lets the first survivor in whatever its distance, since best starts at 0
        // and no distance is below that. The result keeps the survivor's real height even with
        // ignoreY, which SpawnBot needs for climbers.
        if (!found || d < best) {
            found = true;
            best = d;
            nearest = at;
        }
    }
    return nearest;
}

// ---- each frame --------------------------------------------------------------------------------

void BotManager::Update() {
    // Done before any spawning in this step, so an agent switched off further down stays off until
    // the next frame.
    for (Engine::Ref<Engine::NavMeshAgent>& agent : _agentsToEnable) {
        if (agent) agent->SetEnabled(true);
    }
    _agentsToEnable.clear();
    const float dt = Engine::Time::deltaTime();
    if (_isCleared) {
        if (_winTimer > 0.0f) _winTimer -= dt;
        // Tested after the subtraction, so the signal comes in the very frame the delay runs out.
        // With WinTime 1 and steps of 0.25 that is the fourth frame; a WinTime of 0 fires on the
        // first.
        if (_winTimer <= 0.0f) {
            EventManager::TriggerEvent(On_Last_Bot_Start_Dying_Event);
            if (TimelineManager* timeline = TimelineOf()) timeline->OnLevelComplete();
            _isCleared = false;
            _winTimer = WinTime;
        }
    }
    if (_waveCheck) {
        if (_waveTimer > 0.0f) {
            _waveTimer -= dt;
        } else if (!_zombieQueue.empty()) {
            // A new wave does not overtake waiting zombies: if the timer has run out while some
            // are queued, a full wait starts over. With a spawn time of 5, the queue is looked at
            // again after another 5 seconds.
            _waveTimer = _waveSpawnTime;
        } else {
            SpawnNextWave();
        }
    }
    if (!_queueCheck) return;
    // False means a free ground point found the queue empty, so the climb pass would have nothing
    // to place.
    if (!ServeQueue(false, _queueTimer, _queueTime, dt)) return;
    ServeQueue(true, _climbQueueTimer, _climbQueueTime, dt);
}

// When its timer has run out, one pass fills each free point of the given kind, not just one. With
// five queued, two free ground points and a period of 1, two zombies leave the queue and the next
// ground pass waits for another second. Queue entries are not tied to a kind, so the front one
// takes whichever point comes up first.
bool BotManager::ServeQueue(bool climbPoints, float& timer, float period, float dt) {
    if (timer > 0.0f) {
        timer -= dt;
        return true;
    }
    if (std::vector<PointController*>* points = ZombiePoints()) {
        for (PointController* point : *points) {
            if (point->IsOccupied() || (point->PointType() == PointType::Enemy_Climb) != climbPoints) continue;
            if (_zombieQueue.empty()) {
                timer = period;
                return false;
            }
            // Taken out of the queue before spawning, and the local pointer keeps the config alive
            // once its slot is popped.
            std::shared_ptr<Combat::BotConfig> next = std::move(_zombieQueue.front());
            _zombieQueue.pop_front();
            SpawnBot(next, point, false);
        }
    }
    timer = period;
    return true;
}

// ---- events ------------------------------------------------------------------------------------

void BotManager::UpdateProgressBar() {
    Ui::UIController* ui = UiOf();
    if (Engine::Slider* bar = ui ? ui->LevelProgressBar.Get() : nullptr) bar->SetValue(Progress());
}

// Measured over the zombies of the whole level and from the moment they start dying, so the bar
// does not wait for bodies to be recycled.
float BotManager::Progress() const {
    return GameManager::Remap(static_cast<float>(_totalZombieDying), 0.0f, static_cast<float>(_totalZombies), 0.0f,
                              1.0f);
}

void BotManager::OnBotStartDying(BotController* bot) {
    if (!bot || bot->Type() == BotType::Friendly) return;
    _zombieDying += 1;
    _totalZombieDying += 1;
    // The building count restarts at each clear while the level count runs on. With buildings of 4
    // and 6 zombies, the fourth death completes the first building at 4 of 10; six more complete
    // the second and bring the level to 10 of 10. This relies on one event per zombie, as the test
    // is for equality.
    if (_zombieDying == _totalZombiesOnBuilding) {
        for (BotController* other : _activeBots) {
            if (other->Type() == BotType::Friendly && !other->IsWinEmote) {
                other->StartWin();
                // One survivor cheers per cleared building. They were listed building by building,
                // so the search follows the order of the stops.
                break;
            }
        }
        if (TimelineManager* timeline = TimelineOf()) timeline->BuildingComplete();
        _zombieDying = 0;
    }
    // After a loss the gun may still empty its clip into the last zombies: that is no win.
    if (_totalZombieDying == _totalZombies && !_survivorLost) _isCleared = true;
    UpdateProgressBar();
}

void BotManager::OnBotDeath(BotController* bot) {
    if (!bot) return;
    if (bot->Type() == BotType::Zombie) {
        _zombieDead += 1;
        auto it = std::find(_activeBots.begin(), _activeBots.end(), bot);
        // Erasing keeps the placement order of the rest, on which the choice of the cheering
        // survivor depends.
        if (it != _activeBots.end()) _activeBots.erase(it);
        Recycle(*bot);
        _activeZombieCounter -= 1;
        return;
    }
    // A survivor died: the attempt is lost, and a win delay still running is not a win any more.
    _survivorLost = true;
    // Stored before GameOver is called, so that LossCause already answers during it. Unlike a
    // zombie, the dead survivor stays in _activeBots until ResetBots.
    _lossCause = bot->LastHarm();
    _isCleared = false;
    _winTimer = WinTime;
    if (GameManager* game = Game()) game->GameOver();
    for (BotController* other : _activeBots) other->StopAttacking();
}

void BotManager::OnTimelineMarkerComplete(SignalType signal) {
    if (signal == SignalType::SpawnZombies) {
        const bool anyFriendly = std::any_of(_activeBots.begin(), _activeBots.end(),
                                             [](const BotController* b) { return b->Type() == BotType::Friendly; });
        // The same marker serves the first and the later releases. Survivors are placed by
        // SpawnBots, so finding one means the level has begun; this needs at least one survivor
        // per level and an emptied list before a new attempt.
        if (anyFriendly) {
            StartNextBuilding();
            return;
        }
        GameManager* game = Game();
        LevelManager* levels = game ? game->LevelManager.Get() : nullptr;
        LevelConfig* config = levels ? levels->GetCurrentLevelConfig() : nullptr;
        LevelController* controller = levels ? levels->CurrentLevelController() : nullptr;
        if (config && controller) SpawnBots(*config, *controller);
        return;
    }
    // While the win delay is still running, the marker does not complete the level.
    if (signal == SignalType::LevelComplete && !_isCleared) {
        if (GameManager* game = Game()) game->LevelComplete();
    }
}

}  // namespace Rooftop::Flow
