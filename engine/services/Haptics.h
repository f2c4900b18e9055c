#pragma once
// Haptic pulses for the game's feedback: three impact strengths with configurable duration and
// amplitude, a success pulse and a free vibration. Every pulse is recorded (time and settings);
// it plays on a rumble device where one exists, opened lazily on first need.

#include "engine/core/BoundedRing.h"
#include "engine/services/RumbleOutput.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

namespace Engine {

enum class HapticImpact { Light, Medium, Heavy };
enum class HapticPulseKind { Light, Medium, Heavy, Success, Vibrate };

struct HapticPulse {
    HapticPulseKind Kind = HapticPulseKind::Vibrate;
    double TimeSeconds = 0.0;  // on the haptics clock (the boot clock unless one was given)
    int DurationMs = 0;        // milliseconds, 1..MaxDurationMs
    int Amplitude = 0;         // 1..255
    bool Played = false;       // a rumble device accepted it
};

class Haptics {
public:
    static constexpr int MinAmplitude = 1;
    static constexpr int MaxAmplitude = 255;
    static constexpr int MaxDurationMs = 5000;
    // The record keeps this many most recent pulses so a long session does not grow without bound.
    static constexpr std::size_t MaxRecordedPulses = 4096;

    using ClockSeconds = std::function<double()>;

    // clock: where pulse times come from, in seconds; empty means Clocks::BootSeconds.
    explicit Haptics(ClockSeconds clock = {});

    // Settings per strength. Out-of-range values are clamped (durations to 1..MaxDurationMs ms,
    // amplitudes to 1..255) with a warning. Defaults: light 15 ms/60, medium 30 ms/150, heavy 50 ms/255.
    void SetDurationMs(HapticImpact impact, int durationMs);
    void SetAmplitude(HapticImpact impact, int amplitude);
    int DurationMs(HapticImpact impact) const;
    int Amplitude(HapticImpact impact) const;

    void Light();
    void Medium();
    void Heavy();
    // A longer, softer pulse than Heavy: the heavy duration at the medium amplitude.
    void Success();
    // A free pulse; amplitude is clamped to 1..255, a duration below 1 ms is ignored with a warning.
    void Vibrate(int durationMs, int amplitude);

    // True when a rumble device is available to play pulses.
    bool SupportsHaptics();

    // Replaces the device lookup (tests, or a platform's own vibrator); null means record only.
    void SetRumbleOutput(std::unique_ptr<RumbleOutput> output);

    const BoundedRing<HapticPulse>& Pulses() const { return _pulses; }
    std::size_t TotalPulses() const { return _totalPulses; }
    void ClearPulses() { _pulses.clear(); }

private:
    struct Strength {
        int DurationMs;
        int Amplitude;
    };

    void Impact(HapticPulseKind kind, HapticImpact impact);
    void Pulse(HapticPulseKind kind, int durationMs, int amplitude);
    RumbleOutput* Output();

    std::array<Strength, 3> _strengths{{{15, 60}, {30, 150}, {50, 255}}};
    ClockSeconds _clock;
    std::unique_ptr<RumbleOutput> _output;
    bool _outputResolved = false;
    BoundedRing<HapticPulse> _pulses{MaxRecordedPulses};
    std::size_t _totalPulses = 0;
};

}  // namespace Engine
