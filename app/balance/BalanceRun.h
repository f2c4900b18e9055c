#pragma once
// `rooftop --balance`: every level played by the three skills with the three loadouts over a fixed
// set of seeds, the attempts side by side in child processes; then one table per skill on stdout,
// the goals of the ramp checked, and on request the CSV and the chart.

#include <string>
#include <vector>

#include "app/balance/BalanceSkills.h"

namespace Rooftop::Balance {

struct BalanceOptions {
    std::string ContentRoot;  // empty: the game's own content
    int Seeds = 60;           // seeds 1..Seeds, the same for every skill, loadout and level
    int Jobs = 0;             // processes at a time; 0: one per core
    std::vector<Skill> Skills{kSkills.begin(), kSkills.end()};  // the players stood in for
    std::string CsvPath, ChartPath;
};

// Exit code: 0 when the run was made (whatever the goals say), 1 when it could not be.
int RunBalance(const BalanceOptions& options);

}  // namespace Rooftop::Balance
