/*
 * Plays through the game's screens by calling the GameManager as a tap would, and measures each
 * level attempt. AfterFrame expects one call per frame: it follows the play state, gathers frame
 * times, allocations and play time while a level runs, and moves on from the title, won and lost
 * screens after a delay. On entering a won or lost state it prints and stores one result, which
 * the closing summary counts. After a win it can spend coins on upgrades before the next level.
 */
#include "app/autoplay/AutoplaySession.h"

#include "app/autoplay/UpgradeShopping.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/debug/ProcessMemory.h"
#include "game/base/EventManager.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/gun/GunController.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/scene/GameScene.h"

namespace Rooftop::Autoplay {
namespace {

using PlayState = Flow::GameManager::PlayState;

// Counts the object itself plus its whole subtree: a parent with two childless children gives 3.
std::size_t CountObjects(const Engine::Transform& t) {
    std::size_t n = 1;
    for (const Engine::Transform* child : t.children()) n += CountObjects(*child);
    return n;
}

// Every object of the scene, the templates aside.
std::size_t SceneObjects() {
    std::size_t n = 0;
    for (const Engine::GameObject* root : Engine::Scene::Current().roots()) n += CountObjects(*root->transform());
    return n;
}

const char* TrackName(Flow::UpgradeType type) {
    // There is no default case, so a compiler can warn when a new enumerator lacks a name; a value
    // outside the three reaches the question mark.
    switch (type) {
        case Flow::UpgradeType::Damage:
            return "Damage";
        case Flow::UpgradeType::Radius:
            return "Radius";
        case Flow::UpgradeType::Speed:
            return "Speed";
    }
    return "?";
}

}  // namespace

AutoplaySession::AutoplaySession(const Flow::GameScene& scene, int levels, bool buyUpgrades)
    : _scene(scene), _levels(std::max(1, levels)), _buyUpgrades(buyUpgrades) {
    Flow::EventManager::StartListening(Combat::GunController::Fire_Bullet_Event, this, &AutoplaySession::OnFire);
}

AutoplaySession::~AutoplaySession() {
    // The registration holds this object's pointer, so it has to go before the object does.
    Flow::EventManager::StopListening(Combat::GunController::Fire_Bullet_Event, this, &AutoplaySession::OnFire);
}

void AutoplaySession::OnFire(Engine::Vector3) {
    ++_shots;
}

void AutoplaySession::AfterFrame(double frameMs, double allocations) {
    Flow::GameManager* game = _scene.Game;
    if (!game || Done()) return;
    const PlayState state = game->State();
    // True once per state entry, so Finish runs a single time for a win or loss, before NextLevel
    // or RestartLevel is called below.
    if (static_cast<int>(state) != _lastState) {
        _lastState = static_cast<int>(state);
        _stateSeconds = 0.0;
        if (state == PlayState::Won || state == PlayState::Lost) Finish(state == PlayState::Won);
    }
    // Unscaled time keeps the tap delays running when game time is slowed or stopped; _playSeconds
    // uses scaled time and so follows the game clock.
    _stateSeconds += Engine::Time::unscaledDeltaTime();
    switch (state) {
        case PlayState::Title:
            if (_stateSeconds >= TapDelaySeconds) {
                // Cleared just before the start, so frames and shots from before the tap stay out
                // of the attempt's figures.
                _frameMs.Clear();
                _allocations.Clear();
                _shots = 0;
                _playSeconds = 0.0;
                game->StartGame();
            }
            break;
        case PlayState::IntroFlight:
        case PlayState::Playing:
            _frameMs.Add(frameMs);
            _allocations.Add(allocations);
            _playSeconds += Engine::Time::deltaTime();
            break;
        case PlayState::Won:
            if (_stateSeconds >= TapDelaySeconds * 2) {
                // Upgrades are bought before NextLevel, so the spent wallet and the new steps are
                // in place when it runs.
                if (_buyUpgrades) BuyUpgrade();
                game->NextLevel();
                ++_closed;
            }
            break;
        case PlayState::Lost:
            if (_stateSeconds >= TapDelaySeconds * 2) {
                game->RestartLevel();
                ++_closed;
            }
            break;
    }
}

void AutoplaySession::Finish(bool won) {
    LevelResult result;
    // CurrentLevel counts from 0: a value of 4 is reported as level 5, and without a level manager
    // it is level 1.
    result.Level = (_scene.Levels ? _scene.Levels->CurrentLevel() : 0) + 1;
    result.Won = won;
    result.Seconds = _playSeconds;
    result.Coins = _scene.Bots ? _scene.Bots->GetLevelReward() : 0;
    result.Shots = _shots;
    result.LostTo = won || !_scene.Bots ? Combat::HarmSource::None : _scene.Bots->LossCause();
    result.MedianFrameMs = _frameMs.Quantile(0.5);
    result.P99FrameMs = _frameMs.Quantile(0.99);
    result.WorstFrameMs = _frameMs.max();
    result.MedianAllocations = _allocations.Quantile(0.5);
    result.MostAllocations = _allocations.max();
    result.Objects = SceneObjects();
    result.ResidentMiB = static_cast<double>(Engine::ProcessMemory::ResidentBytes()) / (1024.0 * 1024.0);
    std::printf(
        "level %d: %s%s in %.1f s, coins %d (wallet %d), shots %d, frame median %.3f ms, p99 %.3f ms, worst %.3f ms, "
        "allocations per frame median %.0f, most %.0f, objects %zu, resident %.1f MiB\n",
        result.Level, won ? "won" : "lost",
        result.LostTo == Combat::HarmSource::PlayerFire ? " (the survivor fell to the player's fire)" : "",
        result.Seconds, result.Coins, _scene.Game->MainCurrency(), result.Shots, result.MedianFrameMs,
        result.P99FrameMs, result.WorstFrameMs, result.MedianAllocations, result.MostAllocations, result.Objects,
        result.ResidentMiB);
    _results.push_back(result);
}

// What a player who wins does between levels: the cheaper affordable next step of the two tracks
// that have a button (damage, fire speed), again while the wallet covers one.
void AutoplaySession::BuyUpgrade() {
    Flow::GameManager* game = _scene.Game;
    std::vector<ShopTrack> tracks = ButtonTracks(*game);
    while (std::optional<std::size_t> pick = CheapestAffordable(tracks, game->MainCurrency())) {
        ShopTrack& track = tracks[*pick];
        // The current level is the index of the next step's cost: at level 0 it is Costs[0]. It is
        // read before the purchase because track.Level changes after it.
        const int cost = track.Costs[static_cast<std::size_t>(track.Level)];
        game->PurchaseUpgrade(static_cast<int>(track.Type) + 1);
        // Read back from the game, so the next pick prices the step after this one.
        track.Level = game->UpgradeLevel(track.Type);
        std::printf("bought %s step %d for %d coins (wallet %d)\n", TrackName(track.Type), track.Level, cost,
                    game->MainCurrency());
    }
}

void AutoplaySession::PrintSummary() const {
    int won = 0;
    for (const LevelResult& r : _results) won += r.Won;
    const Flow::GameManager* game = _scene.Game;
    // Lost is the remainder: 5 results with 3 won give 2 lost.
    std::printf("autoplay: %zu level(s) played, %d won, %zu lost\n", _results.size(), won,
                _results.size() - static_cast<std::size_t>(won));
    if (!game) return;
    // Progress the store did not keep is not claimed: it held for this session only.
    std::printf("%s: next level %d, wallet %d coins, upgrades damage %d, speed %d, radius %d\n",
                game->ProgressSaved() ? "progress" : "progress NOT SAVED (this session only)",
                (_scene.Levels ? _scene.Levels->CurrentLevel() : 0) + 1, game->MainCurrency(),
                game->UpgradeLevel(Flow::UpgradeType::Damage), game->UpgradeLevel(Flow::UpgradeType::Speed),
                game->UpgradeLevel(Flow::UpgradeType::Radius));
}

}  // namespace Rooftop::Autoplay
