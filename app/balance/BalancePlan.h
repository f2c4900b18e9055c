#pragma once
// The attempts of a balance run and the order they become ready in: every skill and loadout at
// every level over the same seeds. The starting gun and the top upgrades are ready at once; a
// skill's own loadout at level L waits for its attempts at level L-1, since what it has bought by
// then comes from what the earlier levels paid it (the median of its winning attempts, level by
// level; nothing for a level it never won).

#include <optional>
#include <vector>

#include "app/balance/BalanceAttempt.h"

namespace Rooftop::Balance {

class BalancePlan {
public:
    BalancePlan(int levels, const std::vector<unsigned>& seeds, const std::vector<Skill>& skills);

    int Total() const { return static_cast<int>(_specs.size()); }
    const AttemptSpec& Spec(int index) const { return _specs[static_cast<std::size_t>(index)]; }
    const std::vector<AttemptResult>& Results() const { return _results; }
    // The next attempt ready to start, marked started; none while the ready ones are all started.
    std::optional<int> Next();
    void Done(const AttemptResult& result);

    // Median coins of the winning attempts of `who`'s own loadout at `level` (1-based); 0 with no win.
    int PaidAt(Skill who, int level) const;

private:
    int IndexOf(Skill who, Loadout with, int level, std::size_t seed) const;
    bool LevelDone(Skill who, int level) const;

    int _levels = 0;
    std::vector<unsigned> _seeds;
    std::vector<Skill> _skills;
    std::vector<AttemptSpec> _specs;
    std::vector<AttemptResult> _results;
    std::vector<bool> _started, _finished;
};

}  // namespace Rooftop::Balance
