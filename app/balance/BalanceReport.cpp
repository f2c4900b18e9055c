/*
 * Turns the raw results of a balance run into rows, and the rows into output. Summarise pairs
 * specs with results by position and folds them into one row per combination that was played; the
 * tables, the CSV and the goal checks then work from those rows and not from the attempts. Rows
 * are found again through FindRow, and a null for a skill's own loadout at level 1 is how a skill
 * left out of the run is recognised. Nothing is kept between calls.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <fstream>

namespace Rooftop::Balance {
namespace {

// Takes its own copy because nth_element reorders it. With an even count the upper of the two
// middle values is returned, not their mean: 10, 20, 30, 40 picks index 2, so 30. An empty list
// gives zero.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Rounds for display only, while the goals compare the unrounded rate: 29 wins of 48 print as 60%
// and still lie above a limit of 60.
std::string Percent(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", value);
    return text;
}

}  // namespace

std::vector<BalanceRow> Summarise(const std::vector<AttemptSpec>& specs, const std::vector<AttemptResult>& results) {
    std::vector<BalanceRow> rows;
    for (Skill who : kSkills) {
        for (Loadout with : kLoadouts) {
            // The highest level among the specs bounds the loop below; with no specs it stays 0
            // and no row is made.
            int lastLevel = 0;
            for (const AttemptSpec& s : specs) lastLevel = std::max(lastLevel, s.Level);
            for (int level = 1; level <= lastLevel; ++level) {
                BalanceRow row{who, with, level};
                std::vector<double> seconds, allSeconds;
                std::vector<int> coins, shots;
                // specs[i] and results[i] must belong to the same attempt, since the result's own
                // index is not looked at. If one list is longer, its surplus is left out.
                for (std::size_t i = 0; i < specs.size() && i < results.size(); ++i) {
                    const AttemptSpec& s = specs[i];
                    const AttemptResult& r = results[i];
                    if (s.Who != who || s.With != with || s.Level != level) continue;
                    ++row.Attempts;
                    row.DamageStep = r.DamageStep;
                    row.SpeedStep = r.SpeedStep;
                    allSeconds.push_back(r.Seconds);
                    shots.push_back(r.Shots);
                    if (r.Won) {
                        ++row.Wins;
                        seconds.push_back(r.Seconds);
                        coins.push_back(r.Coins);
                    } else if (r.LostTo == Combat::HarmSource::PlayerFire) {
                        ++row.LostToOwnFire;
                    } else if (r.LostTo == Combat::HarmSource::Zombie) {
                        ++row.LostToZombies;
                    } else {
                        // Takes each loss that neither the player's fire nor a zombie caused, so
                        // wins, both kinds of loss and this count add up to Attempts.
                        ++row.Unfinished;
                    }
                }
                // A combination without attempts leaves no row, so FindRow answers null for it
                // instead of a row of zeros.
                if (row.Attempts == 0) continue;
                // Without a win the time falls back to all the attempts; coins have no such
                // fallback and become 0. Shots cover wins and losses alike.
                row.MedianSeconds = Median(seconds.empty() ? allSeconds : seconds);
                row.MedianCoins = Median(coins);
                row.MedianShots = Median(shots);
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// The pointer leads into `rows`, so it holds only while that vector lives and is not changed.
const BalanceRow* FindRow(const std::vector<BalanceRow>& rows, Skill who, Loadout with, int level) {
    for (const BalanceRow& r : rows) {
        if (r.Who == who && r.With == with && r.Level == level) return &r;
    }
    return nullptr;
}

void PrintTables(const std::vector<BalanceRow>& rows, int seeds, std::FILE* out) {
    for (Skill who : kSkills) {
        if (!FindRow(rows, who, Loadout::Progression, 1)) continue;  // not played in this run
        std::fprintf(out, "\n%s: first tries over %d seeds; seconds, coins and shots are medians of its own loadout\n",
                     SkillName(who), seeds);
        std::fprintf(out, "%-6s %-9s %-9s %-9s %-9s %-7s %-6s %-6s %-12s %-9s\n", "level", "win", "starting", "top",
                     "seconds", "coins", "shots", "steps", "lost: zombie", "own fire");
        // Goes through the rows in their stored order, which Summarise makes ascending by level,
        // and looks up the other two loadouts for the same level; a missing one prints as a dash.
        for (const BalanceRow& own : rows) {
            if (own.Who != who || own.With != Loadout::Progression) continue;
            const BalanceRow* start = FindRow(rows, who, Loadout::Starting, own.Level);
            const BalanceRow* top = FindRow(rows, who, Loadout::Top, own.Level);
            char steps[16];
            std::snprintf(steps, sizeof steps, "D%d S%d", own.DamageStep, own.SpeedStep);
            std::fprintf(out, "%-6d %-9s %-9s %-9s %-9.1f %-7d %-6d %-6s %-12d %-9d\n", own.Level,
                         Percent(own.WinRate()).c_str(), start ? Percent(start->WinRate()).c_str() : "-",
                         top ? Percent(top->WinRate()).c_str() : "-", own.MedianSeconds, own.MedianCoins,
                         own.MedianShots, steps, own.LostToZombies, own.LostToOwnFire);
        }
    }
}

bool WriteCsv(const std::vector<BalanceRow>& rows, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    // Names and values are matched by position alone, so a new column has to go in at the same
    // place here and in the loop below. The win rate is written as 0 to 100, without a percent
    // sign.
    out << "skill,loadout,level,attempts,wins,win_rate,median_seconds,median_coins,median_shots,lost_to_zombies,"
           "lost_to_own_fire,unfinished,damage_step,speed_step\n";
    for (const BalanceRow& r : rows) {
        out << SkillName(r.Who) << ',' << LoadoutName(r.With) << ',' << r.Level << ',' << r.Attempts << ',' << r.Wins
            << ',' << r.WinRate() << ',' << r.MedianSeconds << ',' << r.MedianCoins << ',' << r.MedianShots << ','
            << r.LostToZombies << ',' << r.LostToOwnFire << ',' << r.Unfinished << ',' << r.DamageStep << ','
            << r.SpeedStep << '\n';
    }
    // Closing flushes what is still buffered and marks the stream on failure, so a disk that fills
    // up at the end also makes the result false.
    out.close();
    return static_cast<bool>(out);
}

std::vector<std::string> CheckGoals(const std::vector<BalanceRow>& rows, int levels, const bool leftToBuy[3]) {
    std::vector<std::string> lines;
    // Both prefixes are seven characters wide, which keeps the texts aligned.
    auto say = [&lines](bool ok, const std::string& text) {
        lines.push_back(std::string(ok ? "ok     " : "MISSED ") + text);
    };
    auto rate = [&](Skill who, Loadout with, int level) {
        // -1 lies below every real rate, so a level without a row counts as missed for the expert
        // and cannot be taken for a true 0%.
        const BalanceRow* r = FindRow(rows, who, with, level);
        return r ? r->WinRate() : -1.0;
    };
    auto played = [&](Skill who) { return FindRow(rows, who, Loadout::Progression, 1) != nullptr; };
    if (played(Skill::Novice)) {
        const double first = rate(Skill::Novice, Loadout::Progression, 1);
        const double last = rate(Skill::Novice, Loadout::Progression, levels);
        say(first >= 100.0, "novice wins level 1 every time (" + Percent(first) + ")");
        say(last >= 30.0 && last <= 60.0,
            "novice wins level " + std::to_string(levels) + " 30 to 60% of first tries (" + Percent(last) + ")");
        int easier = 0;
        for (int level = 2; level <= levels; ++level) {
            const double before = rate(Skill::Novice, Loadout::Progression, level - 1);
            const double now = rate(Skill::Novice, Loadout::Progression, level);
            // A rise of exactly 10 points passes. With 60 seeds, 30 wins then 36 make 50 then 60
            // and pass; 37 wins make about 61.7 and are reported.
            if (now <= before + 10.0) continue;
            ++easier;
            say(false, "novice: level " + std::to_string(level) + " is easier than level " + std::to_string(level - 1) +
                           " by more than 10 points (" + Percent(before) + " then " + Percent(now) + ")");
        }
        if (easier == 0) say(true, "novice: no level easier than the one before by more than 10 points");
    }
    if (played(Skill::Expert)) {
        int expertMissed = 0;
        // The comparison adds 1 for each level under 100, so one lost seed is enough to count a
        // level as short.
        for (int level = 1; level <= levels; ++level)
            expertMissed += rate(Skill::Expert, Loadout::Progression, level) < 100.0;
        say(expertMissed == 0,
            "expert wins every level first try (" + std::to_string(expertMissed) + " level(s) short)");
    }
    int upgradesWorse = 0;
    for (Skill who : kSkills) {
        if (!played(who)) continue;
        for (int level = 1; level <= levels; ++level) {
            const double top = rate(who, Loadout::Top, level), start = rate(who, Loadout::Starting, level);
            // Equal rates pass. Each worse level gets its own line, and the single ok line after
            // the loops appears only when there was none.
            if (top < start) {
                ++upgradesWorse;
                say(false, std::string(SkillName(who)) + " level " + std::to_string(level) + ": top upgrades " +
                               Percent(top) + " below the starting gun's " + Percent(start));
            }
        }
    }
    if (upgradesWorse == 0) say(true, "the top upgrades win at least as often as the starting gun everywhere");
    for (Skill who : kSkills) {
        if (!played(who)) continue;
        // The array is indexed by the enum's value, so its order has to follow Skill: novice 0,
        // casual 1, expert 2.
        say(leftToBuy[static_cast<int>(who)],
            std::string(SkillName(who)) + " still has a step to buy at level " + std::to_string(levels));
    }
    return lines;
}

}  // namespace Rooftop::Balance
