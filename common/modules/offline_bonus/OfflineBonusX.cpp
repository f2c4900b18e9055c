/*
 * Each request is answered in two steps: the last play time becomes a bounded absence, then
 * absence and rate become an amount, rounded down before the callback gets it. The float and
 * double commands share both steps and differ in the precision they carry. The contract reads time
 * through a closure installed on enable.
 */
#include "common/modules/offline_bonus/OfflineBonusX.h"

#include <algorithm>
#include <cmath>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/services/Clocks.h"

namespace Quillon::Common::Modules::OfflineBonus {

void OfflineBonusX::OnEnable() {
    _contract = Extensions::Get<COfflineBonusX>(this, "");
    // The contract is shared and may outlive this module, so the closure tests its reference and
    // reads 0 when that is empty.
    _contract->_clock = [self = Engine::Ref<OfflineBonusX>(this)] { return self ? self->Now() : 0.0; };
    // Without this test a second enable would run each callback twice.
    if (_lifetimeDisposables.Count() == 0) {
        _lifetimeDisposables.Add(_contract->GenerateBonus.Subscribe([this](const BonusRequest& r) {
            float passed = static_cast<float>(PassedSeconds(r.LastPlayTime));
            float bonus = static_cast<float>(RawBonus(passed, r.RatePerSecond));
            if (r.Callback) r.Callback(std::floor(bonus));
        }));
        _lifetimeDisposables.Add(_contract->GenerateBonusDouble.Subscribe([this](const BonusRequestDouble& r) {
            double bonus = RawBonus(PassedSeconds(r.LastPlayTime), r.RatePerSecond);
            if (r.Callback) r.Callback(std::floor(bonus));
        }));
    }
    RegisterInAll(_contract);
}

double OfflineBonusX::Now() const {
    std::int64_t ms = _bootMilliseconds ? _bootMilliseconds() : Engine::Clocks::BootMilliseconds();
    // 2500 ms gives 2 and 3500 ms gives 4.
    return std::nearbyint(static_cast<double>(ms) / 1000.0);  // halves to the even neighbour
}

double OfflineBonusX::PassedSeconds(double lastPlayTime) const {
    if (!(lastPlayTime > 0.0)) return 0.0;
    double limit = static_cast<double>(_config.maxWaitDays) * HoursInDay * SecondsInHour;
    // A clock behind the last play time gives a negative difference, which counts as 0. The
    // default 3 days allow 259200 s; the inner max keeps the upper bound from falling below the
    // lower, which clamp requires.
    return std::clamp(Now() - lastPlayTime, 0.0, std::max(limit, 0.0));
}

double OfflineBonusX::RawBonus(double passedSeconds, double rate) const {
    // Strictly longer: with the default 300, an absence of 300 s earns nothing, while 301 s at
    // rate 2 earns 602.
    if (!(passedSeconds > _config.secondsForGenerateBonus)) return 0.0;
    double bonus = passedSeconds * rate;
    if (_config.limitMaxBonusAmount) bonus = std::min(bonus, static_cast<double>(_config.maxBonusAmount));
    // The cap comes first, so an infinite product becomes the cap when one applies and 0
    // otherwise; a negative amount also becomes 0.
    return std::isfinite(bonus) ? std::max(bonus, 0.0) : 0.0;
}

}  // namespace Quillon::Common::Modules::OfflineBonus
