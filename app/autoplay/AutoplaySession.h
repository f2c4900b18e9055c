#pragma once
// Plays levels one after another the way a player taps through the screens: start on the title,
// the level played (by the autopilot's finger, or by a replayed journal), then on the win screen
// the affordable upgrades bought and the next level, on the game-over screen the restart.
// Prints one line per level played: won or lost, seconds, coins, shots, the frame timings, and the
// scene's objects and the resident memory at the outcome.
// The screen actions are the buttons' own GameManager calls, made at frames fixed by the game's
// state, so a replay of the touches makes them at the same frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/QuantileHistogram.h"
#include "game/combat/bots/HarmSource.h"

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::Autoplay {

struct LevelResult {
    int Level = 0;  // 1-based
    bool Won = false;
    double Seconds = 0.0;  // from the start tap to the outcome, game time
    int Coins = 0;         // paid by the level (credited on a win)
    int Shots = 0;
    Combat::HarmSource LostTo = Combat::HarmSource::None;  // what killed the survivor of a loss
    double MedianFrameMs = 0.0, P99FrameMs = 0.0, WorstFrameMs = 0.0;
    double MedianAllocations = 0.0, MostAllocations = 0.0;  // heap allocations per frame
    // At the outcome: the scene's objects (bounded while the pools recycle) and the process's
    // resident memory, so that a long run shows whether either grows.
    std::size_t Objects = 0;
    double ResidentMiB = 0.0;
};

class AutoplaySession {
public:
    // Done after `levels` level attempts, each closed on its win or game-over screen (the upgrade
    // bought, the next level or the restart pressed), so what a relaunch reads is stored.
    AutoplaySession(const Flow::GameScene& scene, int levels, bool buyUpgrades);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // After every frame, with that frame's cost (milliseconds) and heap allocations.
    void AfterFrame(double frameMs, double allocations);
    bool Done() const { return _closed >= _levels; }
    const std::vector<LevelResult>& Results() const { return _results; }
    // The closing lines: levels won and lost; the progress (next level, coins held, upgrade steps).
    void PrintSummary() const;

    static constexpr double TapDelaySeconds = 0.5;  // a player's pause on each screen

private:
    void OnFire(Engine::Vector3 muzzle);
    void Finish(bool won);
    void BuyUpgrade();

    const Flow::GameScene& _scene;
    int _levels = 1;
    bool _buyUpgrades = true;
    std::vector<LevelResult> _results;
    Engine::QuantileHistogram _frameMs, _allocations;  // of the level being played
    int _shots = 0;
    double _stateSeconds = 0.0;  // in the current state, unscaled
    double _playSeconds = 0.0;   // of the level being played
    int _lastState = -1;
    int _closed = 0;  // attempts whose outcome screen was left
};

}  // namespace Rooftop::Autoplay
