#pragma once
// Shows how the offline bonus is asked for: once at start and each time the app returns from
// pause, for ExampleSecondsAway seconds away at ExampleRate, writing the bonus to the console.

#include <memory>

#include "common/modules/offline_bonus/COfflineBonusX.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"

namespace Quillon::Common::Modules::OfflineBonus {

class OfflineBonusExample : public Engine::Behaviour {
public:
    static constexpr double ExampleSecondsAway = 10000.0;
    static constexpr float ExampleRate = 3.275f;

    OfflineBonusExample() = default;
    OfflineBonusExample(const OfflineBonusExample& other) : Engine::Behaviour(other) {}

    void OnApplicationPause(bool paused) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void GenerateBonus();

    std::shared_ptr<COfflineBonusX> _offlineBonus;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
};

}  // namespace Quillon::Common::Modules::OfflineBonus
