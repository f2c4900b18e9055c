#pragma once
// What a balance run found, per skill, loadout and level: the first-try win rate over the seeds,
// the median seconds and coins of a win, the median shots, and how the losses came. Printed as one
// table per skill, written as CSV, and checked against the ramp the game is tuned to.

#include <cstdio>
#include <string>
#include <vector>

#include "app/balance/BalanceAttempt.h"

namespace Rooftop::Balance {

struct BalanceRow {
    Skill Who = Skill::Casual;
    Loadout With = Loadout::Starting;
    int Level = 1;
    int Attempts = 0, Wins = 0;
    int LostToZombies = 0, LostToOwnFire = 0, Unfinished = 0;  // unfinished: cut or not played
    double MedianSeconds = 0.0;                                // of the wins (of all attempts without one)
    int MedianCoins = 0;                                       // of the wins
    int MedianShots = 0;
    int DamageStep = 1, SpeedStep = 1;  // the loadout played
    double WinRate() const { return Attempts > 0 ? 100.0 * Wins / Attempts : 0.0; }
};

// One row per skill, loadout and level that has attempts, in that order.
std::vector<BalanceRow> Summarise(const std::vector<AttemptSpec>& specs, const std::vector<AttemptResult>& results);
const BalanceRow* FindRow(const std::vector<BalanceRow>& rows, Skill who, Loadout with, int level);

void PrintTables(const std::vector<BalanceRow>& rows, int seeds, std::FILE* out);
bool WriteCsv(const std::vector<BalanceRow>& rows, const std::string& path);

// The ramp's goals, one line each, starting "ok" or "MISSED". `leftToBuy` tells, per skill, whether
// the upgrades it has bought by the last level leave a step to buy.
std::vector<std::string> CheckGoals(const std::vector<BalanceRow>& rows, int levels, const bool leftToBuy[3]);

}  // namespace Rooftop::Balance
