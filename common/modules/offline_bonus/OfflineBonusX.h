#pragma once
// Computes the reward for time away: whole units proportional to the seconds since the last
// play time, counted only beyond a minimum absence and up to a maximum one, optionally capped.
// It keeps and stores nothing: the caller keeps the last play time and credits the bonus.
// The clock is the boot clock (it counts time asleep and restarts at a reboot, which makes the
// absence count as nothing). Requests are answered from the first enable until the module is
// destroyed, also while it is disabled; enabling again neither subscribes nor registers twice.

#include <cstdint>
#include <functional>
#include <memory>

#include "common/modules/offline_bonus/COfflineBonusX.h"
#include "common/modules/offline_bonus/OfflineBonusConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"

namespace Quillon::Common::Modules::OfflineBonus {

class OfflineBonusX : public Engine::Behaviour {
public:
    static constexpr int HoursInDay = 24;
    static constexpr int SecondsInHour = 3600;
    using BootMilliseconds = std::function<std::int64_t()>;

    OfflineBonusX() = default;
    OfflineBonusX(const OfflineBonusX& other)
        : Engine::Behaviour(other), _config(other._config), _bootMilliseconds(other._bootMilliseconds) {}

    // Authored.
    OfflineBonusConfig _config;
    // Replaces the boot clock (tests); empty means the engine's boot clock.
    void SetClock(BootMilliseconds clock) { _bootMilliseconds = std::move(clock); }

    // Seconds away for a last play time, within 0..maxWaitDays.
    double PassedSeconds(double lastPlayTime) const;

protected:
    void OnEnable() override;

private:
    double Now() const;
    // The bonus before rounding: 0 unless the absence is long enough; capped when asked.
    double RawBonus(double passedSeconds, double rate) const;

    std::shared_ptr<COfflineBonusX> _contract;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    BootMilliseconds _bootMilliseconds;
};

}  // namespace Quillon::Common::Modules::OfflineBonus
