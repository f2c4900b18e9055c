#pragma once
// Plays short haptic pulses asked for through CVibrationsManager, on the engine's haptics
// service. A configured vibration plays only while both switches are on, and requests closer
// than MinimumGapSeconds to the previous one play nothing. The contract stays registered while
// the module is disabled (its requests are then not answered); enabling again reuses it.

#include "common/modules/vibrations/CVibrationsManager.h"
#include "common/modules/vibrations/VibrationsConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"

namespace Quillon::Common::Modules::Vibrations {

class VibrationsManager : public Engine::Behaviour {
public:
    static constexpr float MinimumGapSeconds = 0.011f;  // real seconds between configured pulses
    static constexpr int PulseDurationMs = 10;          // every configured pulse
    static constexpr int PulseAmplitude = 10;           // 1..255
    static constexpr int DefaultVibrationMs = 400;      // the plain device vibration
    static constexpr int DefaultVibrationAmplitude = 255;

    VibrationsManager() = default;
    VibrationsManager(const VibrationsManager& other)
        : Engine::Behaviour(other), _config(other._config), _enableLog(other._enableLog) {}

    // Authored.
    VibrationsConfig _config;
    bool _enableLog = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayVibration(int id);
    void PlayVibrate();

    std::shared_ptr<CVibrationsManager> _contract;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    double _lastVibrationStartTime = -1.0e9;  // real seconds since start-up
};

}  // namespace Quillon::Common::Modules::Vibrations
