/*
 * Turns impact, success and free vibration requests into one path: Pulse asks Output for the
 * device, tries to play, then records the attempt whether or not anything rumbled. Strength
 * settings are clamped when stored, so pulses built from them need no second check, while Vibrate
 * clamps its own arguments. The device lookup runs at most once per object, on the first pulse or
 * SupportsHaptics call, unless SetRumbleOutput has already settled the matter.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Debug.h"
#include "engine/services/Clocks.h"
#include "engine/services/SdlRumble.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine {

namespace {

const char* ImpactName(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light:
            return "light";
        case HapticImpact::Medium:
            return "medium";
        case HapticImpact::Heavy:
            return "heavy";
    }
    return "unknown";
}

// Logs only when the value changes: a duration of 9000 ms becomes 5000 with a warning, while 5000
// passes silently.
int ClampWithWarning(int value, int low, int high, const std::string& what) {
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        Debug::LogWarning("Haptics: " + what + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                          ".." + std::to_string(high) + "; using " + std::to_string(clamped));
    }
    return clamped;
}

int ClampDuration(int durationMs, const std::string& what) {
    return ClampWithWarning(durationMs, 1, Haptics::MaxDurationMs, what + " duration (ms)");
}

int ClampAmplitude(int amplitude, const std::string& what) {
    return ClampWithWarning(amplitude, Haptics::MinAmplitude, Haptics::MaxAmplitude, what + " amplitude");
}

}  // namespace

Haptics::Haptics(ClockSeconds clock) : _clock(clock ? std::move(clock) : ClockSeconds(&Clocks::BootSeconds)) {}

void Haptics::SetDurationMs(HapticImpact impact, int durationMs) {
    // The enum value is the array index, so the order of HapticImpact must match the order of the
    // defaults in _strengths.
    _strengths[static_cast<std::size_t>(impact)].DurationMs = ClampDuration(durationMs, ImpactName(impact));
}

void Haptics::SetAmplitude(HapticImpact impact, int amplitude) {
    _strengths[static_cast<std::size_t>(impact)].Amplitude = ClampAmplitude(amplitude, ImpactName(impact));
}

int Haptics::DurationMs(HapticImpact impact) const {
    return _strengths[static_cast<std::size_t>(impact)].DurationMs;
}

int Haptics::Amplitude(HapticImpact impact) const {
    return _strengths[static_cast<std::size_t>(impact)].Amplitude;
}

void Haptics::Light() {
    Impact(HapticPulseKind::Light, HapticImpact::Light);
}

void Haptics::Medium() {
    Impact(HapticPulseKind::Medium, HapticImpact::Medium);
}

void Haptics::Heavy() {
    Impact(HapticPulseKind::Heavy, HapticImpact::Heavy);
}

void Haptics::Success() {
    Pulse(HapticPulseKind::Success, DurationMs(HapticImpact::Heavy), Amplitude(HapticImpact::Medium));
}

void Haptics::Vibrate(int durationMs, int amplitude) {
    // Clamping alone would turn a zero or negative duration into a 1 ms pulse, so these are
    // dropped first and leave no record.
    if (durationMs < 1) {
        Debug::LogWarning("Haptics: vibration of " + std::to_string(durationMs) + " ms ignored");
        return;
    }
    Pulse(HapticPulseKind::Vibrate, ClampDuration(durationMs, "vibration"), ClampAmplitude(amplitude, "vibration"));
}

bool Haptics::SupportsHaptics() {
    return Output() != nullptr;
}

void Haptics::SetRumbleOutput(std::unique_ptr<RumbleOutput> output) {
    _output = std::move(output);
    // Set even for a null output, otherwise the next pulse would look for an SDL device and undo
    // the record-only choice.
    _outputResolved = true;
}

void Haptics::Impact(HapticPulseKind kind, HapticImpact impact) {
    Pulse(kind, DurationMs(impact), Amplitude(impact));
}

void Haptics::Pulse(HapticPulseKind kind, int durationMs, int amplitude) {
    RumbleOutput* output = Output();
    const bool played = output != nullptr && output->Rumble(amplitude, durationMs);
    _pulses.push_back({kind, _clock(), durationMs, amplitude, played});
    ++_totalPulses;
}

RumbleOutput* Haptics::Output() {
    if (!_outputResolved) {
        // Marked before the lookup, so a null result also sticks and later pulses do not search
        // for a device again.
        _outputResolved = true;
        _output = OpenSdlRumble();
    }
    return _output.get();
}

}  // namespace Engine
