/*
 * Works out upgrade purchases on plain copies of the tracks, so the game itself is only read.
 * ButtonTracks makes the copies, and ShopAfterWins repeats CheapestAffordable until nothing more
 * fits the wallet.
 */
#include "app/autoplay/UpgradeShopping.h"

#include "game/flow/GameManager.h"

namespace Rooftop::Autoplay {

std::optional<std::size_t> CheapestAffordable(const std::vector<ShopTrack>& tracks, int wallet) {
    std::optional<std::size_t> best;
    int bestCost = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ShopTrack& track = tracks[i];
        // Level is 1-based, so it doubles as the index of the next step's cost: with costs 0, 50,
        // 120 and Level 1 the next step costs 50, and at Level 3 none is left.
        if (track.Level < 1 || track.Level >= static_cast<int>(track.Costs.size())) continue;
        const int cost = track.Costs[static_cast<std::size_t>(track.Level)];
        if (cost <= wallet && (!best || cost < bestCost)) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

int ShopAfterWins(std::vector<ShopTrack>& tracks, const std::vector<int>& wins) {
    int wallet = 0;
    for (int coins : wins) {
        wallet += coins;
        // Leftover coins carry to the next win. The loop ends because each purchase raises a Level
        // that its cost list bounds.
        while (std::optional<std::size_t> pick = CheapestAffordable(tracks, wallet)) {
            ShopTrack& track = tracks[*pick];
            wallet -= track.Costs[static_cast<std::size_t>(track.Level)];
            track.Level += 1;
        }
    }
    return wallet;
}

std::vector<ShopTrack> ButtonTracks(const Flow::GameManager& game) {
    std::vector<ShopTrack> tracks;
    for (Flow::UpgradeType type : {Flow::UpgradeType::Damage, Flow::UpgradeType::Speed}) {
        for (const auto& config : game.Upgrades) {
            if (!config || config->Type != type) continue;
            ShopTrack track{type, {}, game.UpgradeLevel(type)};
            for (const Flow::UpgradeParams& step : config->Upgrades) track.Costs.push_back(step.Cost);
            tracks.push_back(std::move(track));
            break;  // the first track of a type is the one in force
        }
    }
    return tracks;
}

}  // namespace Rooftop::Autoplay
