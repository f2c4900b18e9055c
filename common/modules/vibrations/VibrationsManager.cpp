/*
 * Answers requests that arrive through the shared contract by sending pulses to the engine's
 * haptics service. Enabling fetches the contract, subscribes the two handlers and then registers
 * it; disabling drops just the subscriptions. Configured requests pass the switches, the id table
 * and a minimum gap, while the plain vibration checks one switch and the device's support.
 */
#include "common/modules/vibrations/VibrationsManager.h"

#include <algorithm>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlatformServices.h"

namespace Quillon::Common::Modules::Vibrations {

void VibrationsManager::OnEnable() {
    _contract = Extensions::Get<CVibrationsManager>(this, "");
    // Each enable sets this to true again, so a false left on the reused contract does not
    // survive.
    _contract->VibrationsEnabled.SetValue(true);
    _lifetimeDisposables.Add(_contract->PlayVibration.Subscribe([this](int id) { PlayVibration(id); }));
    _lifetimeDisposables.Add(_contract->PlayVibrate.Subscribe([this](Engine::Rx::Unit) { PlayVibrate(); }));
    RegisterInAll(_contract);  // the handle is not kept: the contract stays registered
}

void VibrationsManager::OnDisable() {
    // The handlers capture this, so they must not stay subscribed beyond the enabled period.
    _lifetimeDisposables.Clear();
}

void VibrationsManager::PlayVibration(int id) {
    if (!_contract->CanVibrate.value() || !_contract->VibrationsEnabled.value()) return;
    const auto& table = _config.Vibrations;
    bool known = std::any_of(table.begin(), table.end(), [id](const VibrationInfo& v) { return v.id == id; });
    if (!known) {
        Engine::Debug::LogWarning("There is no config data for #id = " + std::to_string(id) + "# vibration.");
        return;
    }
    double now = Engine::Runtime::Current().time().realtimeSinceStartup;
    if (now - _lastVibrationStartTime > MinimumGapSeconds) {
        Engine::Service<Engine::PlatformServices>().haptics.Vibrate(PulseDurationMs, PulseAmplitude);
    }
    // Updated even when the gap kept the pulse back. Requests at 0, 8 and 16 ms give one pulse, as
    // the third is measured from the second.
    _lastVibrationStartTime = now;
    if (_enableLog) Engine::Debug::Log("Played #id = " + std::to_string(id) + "# vibration clip.");
}

void VibrationsManager::PlayVibrate() {
    if (!_contract->VibrationsEnabled.value()) return;
    Engine::Haptics& haptics = Engine::Service<Engine::PlatformServices>().haptics;
    if (!haptics.SupportsHaptics()) return;
    haptics.Vibrate(DefaultVibrationMs, DefaultVibrationAmplitude);
    if (_enableLog) Engine::Debug::Log("Played \"vibrate\" clip.");
}

}  // namespace Quillon::Common::Modules::Vibrations
