#pragma once
// What a player buys between levels: after a win, the cheaper next step of the two tracks that
// have a button (damage, fire speed), again and again while the wallet covers one. The autoplay
// session shops this way on the win screen, and `rooftop --balance` works out with it what a
// player has bought by a given level from the coins the earlier levels paid.

#include <optional>
#include <vector>

#include "game/base/records/UpgradeConfig.h"

namespace Rooftop::Flow {
class GameManager;
}

namespace Rooftop::Autoplay {

struct ShopTrack {
    Flow::UpgradeType Type = Flow::UpgradeType::Damage;
    std::vector<int> Costs;  // of each step; entry 0 is never charged
    int Level = 1;           // the step in force (1-based)
};

// Index into `tracks` of the cheaper next step `wallet` covers (the first on a tie); none when no
// track has a step left that it covers.
std::optional<std::size_t> CheapestAffordable(const std::vector<ShopTrack>& tracks, int wallet);

// Shops after each win in turn: `wins` holds the coins each one paid. The tracks end at the steps
// bought; the answer is the wallet left.
int ShopAfterWins(std::vector<ShopTrack>& tracks, const std::vector<int>& wins);

// The game's damage and speed tracks at their current levels.
std::vector<ShopTrack> ButtonTracks(const Flow::GameManager& game);

}  // namespace Rooftop::Autoplay
