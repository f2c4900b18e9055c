#pragma once
// Authored limits of the offline bonus.

namespace Quillon::Common::Modules::OfflineBonus {

struct OfflineBonusConfig {
    float maxWaitDays = 3.0f;                // days; absence beyond this is not counted
    bool limitMaxBonusAmount = false;        // apply maxBonusAmount
    float maxBonusAmount = 0.0f;             // the cap on one bonus
    float secondsForGenerateBonus = 300.0f;  // seconds; the absence must be longer to earn anything
};

}  // namespace Quillon::Common::Modules::OfflineBonus
