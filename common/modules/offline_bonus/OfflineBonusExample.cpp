/*
 * Requests a sample bonus through the contract, which arrives by a subscription made at enable and
 * is held for later calls.
 */
#include "common/modules/offline_bonus/OfflineBonusExample.h"

#include "common/log/FormatArg.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"

namespace Quillon::Common::Modules::OfflineBonus {

void OfflineBonusExample::OnEnable() {
    _lifetimeDisposables.Add(All.ResolveAsync<COfflineBonusX>().Subscribe(
        [this](const std::shared_ptr<COfflineBonusX>& contract) { _offlineBonus = contract; }));
}

void OfflineBonusExample::OnDisable() {
    _lifetimeDisposables.Clear();
}

void OfflineBonusExample::Start() {
    GenerateBonus();
}

void OfflineBonusExample::OnApplicationPause(bool paused) {
    if (!paused) GenerateBonus();
}

void OfflineBonusExample::GenerateBonus() {
    // The contract may not have arrived by Start; that request is then dropped, not queued.
    if (!_offlineBonus) {
        Engine::Debug::LogWarning("GenerateBonus controller not initialized.");
        return;
    }
    // On a device that has been up for 4000 s this gives -6000, which the contract reads as never
    // stored.
    double lastPlayTime = _offlineBonus->GetCurrentTime() - ExampleSecondsAway;
    _offlineBonus->GenerateBonus.Execute(BonusRequest{
        lastPlayTime, ExampleRate,
        [](float bonus) { Engine::Debug::Log("GENERATED BONUS: " + Brimlow::Utils::FormatArg(bonus).ToText()); }});
}

}  // namespace Quillon::Common::Modules::OfflineBonus
