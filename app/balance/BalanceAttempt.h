#pragma once
// One first attempt at one level, as `rooftop --balance` plays it: a fresh game on an in-memory
// store, the level chosen, the loadout bought on the title screen, and the autopilot of the
// skill playing until the win or the loss. The engine keeps one scene and one set of records per
// process, so each attempt runs in a process of its own (see BalanceWorkers).

#include <string>
#include <vector>

#include "app/balance/BalanceSkills.h"
#include "game/combat/bots/HarmSource.h"

namespace Rooftop::Balance {

struct AttemptSpec {
    int Level = 1;  // 1-based
    Skill Who = Skill::Casual;
    Loadout With = Loadout::Starting;
    unsigned Seed = 1;
    // For the progression loadout: the coins each earlier level paid this skill, in order; the
    // upgrades are shopped after each of those wins as a player does.
    std::vector<int> EarlierWins;
};

// Plain data, written whole through a pipe by the process that played it.
struct AttemptResult {
    int Index = -1;  // of the attempt in its plan
    bool Played = false;
    bool Won = false;
    float Seconds = 0.0f;  // from the start tap to the outcome, game time
    int Coins = 0;         // the level's earnings (paid on a win)
    int Shots = 0;
    Combat::HarmSource LostTo = Combat::HarmSource::None;
    int DamageStep = 1, SpeedStep = 1;  // the loadout played
};

// Plays the attempt in this process (which must hold no runtime yet). `dataDirectory` takes the
// analytics log; the store is in memory. Played is false when the game could not start.
AttemptResult PlayAttempt(const std::string& contentRoot, const std::string& dataDirectory, const AttemptSpec& spec);

// The levels of the catalogue under `contentRoot`; 0 when the game does not start on it. In a
// process that holds no runtime yet, as PlayAttempt.
int CountLevels(const std::string& contentRoot, const std::string& dataDirectory);

}  // namespace Rooftop::Balance
