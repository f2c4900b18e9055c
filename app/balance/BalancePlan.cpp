/*
 * Hands out balance attempts one at a time and collects their results. An attempt has the same
 * index in the lists of specs, results, started and finished flags. Progression attempts need the
 * coins of earlier levels, so Next holds them back until Done has recorded every seed of the level
 * before; the other loadouts need not wait.
 */
#include "app/balance/BalancePlan.h"

#include <algorithm>

namespace Rooftop::Balance {
namespace {

std::size_t Position(Loadout l) {
    return static_cast<std::size_t>(l);
}

}  // namespace

BalancePlan::BalancePlan(int levels, const std::vector<unsigned>& seeds, const std::vector<Skill>& skills)
    : _levels(levels), _seeds(seeds), _skills(skills) {
    // Laid out skill, loadout, level, seed, so that IndexOf is arithmetic.
    for (Skill who : _skills) {
        for (Loadout with : kLoadouts) {
            for (int level = 1; level <= levels; ++level) {
                for (unsigned seed : seeds) _specs.push_back(AttemptSpec{level, who, with, seed, {}});
            }
        }
    }
    _results.resize(_specs.size());
    _started.assign(_specs.size(), false);
    _finished.assign(_specs.size(), false);
}

// seed is a position in _seeds, not a seed value, and who must be one of _skills. The sum matches
// the constructor's nesting as long as kLoadouts lists the loadouts in their numeric order. With
// 10 levels and 4 seeds, the first skill, loadout value 1, level 3 and seed position 2 give 1 * 40
// + 2 * 4 + 2 = 50.
int BalancePlan::IndexOf(Skill who, Loadout with, int level, std::size_t seed) const {
    const std::size_t perLoadout = static_cast<std::size_t>(_levels) * _seeds.size();
    const auto skill = static_cast<std::size_t>(std::find(_skills.begin(), _skills.end(), who) - _skills.begin());
    return static_cast<int>((skill * kLoadouts.size() + Position(with)) * perLoadout +
                            static_cast<std::size_t>(level - 1) * _seeds.size() + seed);
}

bool BalancePlan::LevelDone(Skill who, int level) const {
    for (std::size_t s = 0; s < _seeds.size(); ++s) {
        if (!_finished[static_cast<std::size_t>(IndexOf(who, Loadout::Progression, level, s))]) return false;
    }
    return true;
}

// Median coins over the winning seeds, the upper one for an even count: 10, 20, 30, 40 gives 30.
// Without a win it is 0, which still keeps one entry per earlier level.
int BalancePlan::PaidAt(Skill who, int level) const {
    std::vector<int> coins;
    for (std::size_t s = 0; s < _seeds.size(); ++s) {
        const AttemptResult& r = _results[static_cast<std::size_t>(IndexOf(who, Loadout::Progression, level, s))];
        if (r.Won) coins.push_back(r.Coins);
    }
    if (coins.empty()) return 0;
    std::nth_element(coins.begin(), coins.begin() + static_cast<std::ptrdiff_t>(coins.size() / 2), coins.end());
    return coins[coins.size() / 2];
}

std::optional<int> BalancePlan::Next() {
    // Own loadouts first where they are ready: they hold the run's one chain of waiting.
    for (Skill who : _skills) {
        for (int level = 1; level <= _levels; ++level) {
            // Later levels of this skill depend on the unfinished one too, so the search moves on
            // to the next skill.
            if (level > 1 && !LevelDone(who, level - 1)) break;
            for (std::size_t s = 0; s < _seeds.size(); ++s) {
                const int i = IndexOf(who, Loadout::Progression, level, s);
                if (_started[static_cast<std::size_t>(i)]) continue;
                AttemptSpec& spec = _specs[static_cast<std::size_t>(i)];
                spec.EarlierWins.clear();
                for (int earlier = 1; earlier < level; ++earlier) spec.EarlierWins.push_back(PaidAt(who, earlier));
                _started[static_cast<std::size_t>(i)] = true;
                return i;
            }
        }
    }
    for (std::size_t i = 0; i < _specs.size(); ++i) {
        if (!_started[i] && _specs[i].With != Loadout::Progression) {
            _started[i] = true;
            return static_cast<int>(i);
        }
    }
    // An empty answer need not mean the plan is complete: Progression attempts may still be
    // waiting for results, so ask again after Done.
    return std::nullopt;
}

void BalancePlan::Done(const AttemptResult& result) {
    if (result.Index < 0 || result.Index >= Total()) return;
    _results[static_cast<std::size_t>(result.Index)] = result;
    _finished[static_cast<std::size_t>(result.Index)] = true;
}

}  // namespace Rooftop::Balance
