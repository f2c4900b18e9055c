#pragma once
// The offline bonus module's contract: ask for the bonus earned since a last play time, read on
// the module's clock (GetCurrentTime) when the player left. Each request's callback runs once,
// inside the execution. Times are seconds of the boot clock, kept in double.

#include <functional>

#include "common/modules/Contract.h"

namespace Quillon::Common::Modules::OfflineBonus {

class OfflineBonusX;

struct BonusRequest {
    double LastPlayTime = 0.0;  // seconds on the module's clock; 0 or less: never stored
    float RatePerSecond = 0.0f;
    std::function<void(float bonus)> Callback;
};

struct BonusRequestDouble {
    double LastPlayTime = 0.0;
    double RatePerSecond = 0.0;
    std::function<void(double bonus)> Callback;
};

class COfflineBonusX : public Contract<COfflineBonusX> {
public:
    Engine::Rx::ReactiveCommand<BonusRequest> GenerateBonus;
    Engine::Rx::ReactiveCommand<BonusRequestDouble> GenerateBonusDouble;  // for large amounts
    // Whole seconds on the module's clock; 0 before the module is enabled.
    double GetCurrentTime() const { return _clock ? _clock() : 0.0; }

private:
    friend class OfflineBonusX;
    std::function<double()> _clock;
};

}  // namespace Quillon::Common::Modules::OfflineBonus
