// `rooftop --balance` apart from the game: what a player buys between levels, the order the
// attempts become ready in (a skill's own loadout waits for the level before), and the tables'
// numbers and the ramp's goals from given results.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/UpgradeShopping.h"
#include "app/balance/BalancePlan.h"
#include "app/balance/BalanceReport.h"

namespace Rooftop::Balance {
namespace {

using Autoplay::ShopTrack;
using Flow::UpgradeType;

// Two tracks with made-up prices. Levels count from 1 and start there, so the price of the next
// step sits at the index of the current level: damage goes from 1 to 2 for 15, and a track is at
// its top when its level equals its list's length, 4 for damage and 3 for speed.
std::vector<ShopTrack> Tracks() {
    return {{UpgradeType::Damage, {0, 15, 35, 60}, 1}, {UpgradeType::Speed, {0, 10, 40}, 1}};
}

// Each row sets both levels and a wallet and names the index to expect. At levels 2 and 2 the next
// steps cost 35 and 40, so a wallet of 39 covers damage alone; at 1 and 3 speed has nothing left
// to sell, so damage is picked.
TEST(UpgradeShopping, TheCheaperAffordableNextStepOfATrackNotAtItsTop) {
    const struct {
        const char* name;
        std::vector<int> levels;  // damage, speed
        int wallet;
        int pick;  // -1: none
    } cases[] = {{"NothingBelowTheCheapest", {1, 1}, 9, -1},
                 {"TheCheaper", {1, 1}, 20, 1},
                 {"TheOnlyOneCovered", {2, 2}, 39, 0},
                 {"NotATrackAtItsTop", {1, 3}, 100, 0},
                 {"BothAtTheTop", {4, 3}, 1000, -1}};
    for (const auto& c : cases) {
        std::vector<ShopTrack> tracks = Tracks();
        tracks[0].Level = c.levels[0];
        tracks[1].Level = c.levels[1];
        const std::optional<std::size_t> pick = Autoplay::CheapestAffordable(tracks, c.wallet);
        // An empty optional becomes -1, which keeps "no pick" apart from index 0, the damage
        // track.
        EXPECT_EQ(pick ? static_cast<int>(*pick) : -1, c.pick) << c.name;
    }
}

TEST(UpgradeShopping, AfterEachWinThePlayerBuysWhileTheWalletCoversAStep) {
    std::vector<ShopTrack> tracks = Tracks();
    // 5: nothing; 25: speed (10) then damage (15); 30: nothing (35 and 40 ahead); 50: damage (35).
    EXPECT_EQ(Autoplay::ShopAfterWins(tracks, {5, 20, 30, 20}), 15);
    // The call raises the levels in the caller's own tracks, so the purchases can be read back
    // here. Of the 75 coins won, 10 + 15 + 35 are spent, which leaves the 15 returned.
    EXPECT_EQ(tracks[0].Level, 3);
    EXPECT_EQ(tracks[1].Level, 2);
    std::vector<ShopTrack> rich = Tracks();
    // Damage costs 15 + 35 + 60 = 110 from bottom to top and speed 10 + 40 = 50, so 840 coins stay
    // in the wallet.
    EXPECT_EQ(Autoplay::ShopAfterWins(rich, {1000}), 1000 - 110 - 50) << "both to the top, the rest kept";
    EXPECT_EQ(rich[0].Level, 4);
    EXPECT_EQ(rich[1].Level, 3);
}

// A played attempt with the fields the plan needs; what ended it and how long it took keep their
// defaults until a caller sets them.
AttemptResult Result(int index, bool won, int coins) {
    AttemptResult r;
    r.Index = index;
    r.Played = true;
    r.Won = won;
    r.Coins = coins;
    return r;
}

// Plays the plan by hand: drain Next(), report each attempt through Done(), then drain Next()
// again. The second round exists only because the results of level 1 have come in.
TEST(BalancePlan, AnOwnLoadoutWaitsForTheLevelBeforeAndBuysWithItsMedianWin) {
    BalancePlan plan(2, {1, 2, 3}, {Skill::Novice});
    std::vector<int> started;
    while (std::optional<int> next = plan.Next()) started.push_back(*next);
    // Level 1 of the own loadout, then the starting gun and the top upgrades at both levels.
    ASSERT_EQ(started.size(), 3u + 2 * 6u);
    // Fifteen attempts are ready at once: 3 seeds at level 1 with the own loadout, and 2 other
    // loadouts times 2 levels times 3 seeds.
    for (int i : started) EXPECT_FALSE(plan.Spec(i).With == Loadout::Progression && plan.Spec(i).Level == 2);
    // The own loadout's three results in the order its attempts were handed out; 0 coins stands
    // for a loss.
    const std::vector<int> coins = {7, 0, 11};
    int seed = 0;
    for (int i : started) {
        if (plan.Spec(i).With == Loadout::Progression) {
            plan.Done(Result(i, coins[seed] > 0, coins[seed]));
            ++seed;
        } else {
            // The other loadouts win a single coin each, so the median checked below would drop to
            // 1 if their wins were mixed in.
            plan.Done(Result(i, true, 1));
        }
    }
    EXPECT_EQ(plan.PaidAt(Skill::Novice, 1), 11) << "the median of the wins (7 and 11), the loss left out";
    std::vector<int> second;
    while (std::optional<int> next = plan.Next()) second.push_back(*next);
    ASSERT_EQ(second.size(), 3u);
    for (int i : second) {
        EXPECT_EQ(plan.Spec(i).Level, 2);
        // Each seed of level 2 shops with the same median of 11, not with what one particular
        // attempt at level 1 earned.
        EXPECT_EQ(plan.Spec(i).EarlierWins, std::vector<int>{11});
    }
    EXPECT_EQ(plan.PaidAt(Skill::Novice, 2), 0) << "nothing won yet";
}

TEST(BalanceReport, TheRowsAndTheRampsGoals) {
    // Novice only, two levels, two seeds: level 1 won twice, level 2 once (own loadout); the top
    // upgrades lose level 2 where the starting gun wins it.
    std::vector<AttemptSpec> specs;
    std::vector<AttemptResult> results;
    // Appends a spec and its result together, so the result's Index is also the position of its
    // spec. Wins pay 10 coins and losses nothing.
    auto add = [&](Loadout with, int level, bool won, Combat::HarmSource lostTo, float seconds) {
        specs.push_back(AttemptSpec{level, Skill::Novice, with, 1, {}});
        AttemptResult r = Result(static_cast<int>(results.size()), won, won ? 10 : 0);
        r.LostTo = lostTo;
        r.Seconds = seconds;
        results.push_back(r);
    };
    for (Loadout with : kLoadouts) {
        add(with, 1, true, Combat::HarmSource::None, 10.0f);
        add(with, 1, true, Combat::HarmSource::None, 20.0f);
    }
    add(Loadout::Progression, 2, true, Combat::HarmSource::None, 30.0f);
    add(Loadout::Progression, 2, false, Combat::HarmSource::PlayerFire, 5.0f);
    add(Loadout::Starting, 2, true, Combat::HarmSource::None, 30.0f);
    add(Loadout::Starting, 2, true, Combat::HarmSource::None, 30.0f);
    add(Loadout::Top, 2, false, Combat::HarmSource::Zombie, 8.0f);
    add(Loadout::Top, 2, true, Combat::HarmSource::None, 30.0f);

    const std::vector<BalanceRow> rows = Summarise(specs, results);
    const BalanceRow* own2 = FindRow(rows, Skill::Novice, Loadout::Progression, 2);
    ASSERT_NE(own2, nullptr);
    EXPECT_EQ(own2->Attempts, 2);
    // A percentage rather than a fraction: one win in two attempts gives 50.
    EXPECT_DOUBLE_EQ(own2->WinRate(), 50.0);
    EXPECT_EQ(own2->LostToOwnFire, 1);
    // The lost attempt's 5 seconds must not pull this down; a median over both attempts could not
    // be 30.
    EXPECT_DOUBLE_EQ(own2->MedianSeconds, 30.0) << "of the wins";
    EXPECT_EQ(FindRow(rows, Skill::Novice, Loadout::Top, 2)->LostToZombies, 1);
    EXPECT_EQ(FindRow(rows, Skill::Expert, Loadout::Top, 1), nullptr) << "not played";

    const bool leftToBuy[3] = {true, false, false};
    const std::vector<std::string> goals = CheckGoals(rows, 2, leftToBuy);
    auto has = [&goals](const std::string& start) {
        // rfind with position 0 only tests whether the line begins with the text, so the wording
        // after the checked part is free to change.
        return std::any_of(goals.begin(), goals.end(), [&](const std::string& g) { return g.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("ok     novice wins level 1 every time"));
    EXPECT_TRUE(has("ok     novice wins level 2 30 to 60%"));
    // The top upgrades won one of two attempts at level 2 and the starting gun both, hence 50%
    // against 100%.
    EXPECT_TRUE(has("MISSED novice level 2: top upgrades 50% below the starting gun's 100%"));
    EXPECT_TRUE(has("ok     novice still has a step to buy"));
    EXPECT_FALSE(has("ok     expert")) << "the expert was not played";
    EXPECT_FALSE(has("MISSED expert"));
}

}  // namespace
}  // namespace Rooftop::Balance
