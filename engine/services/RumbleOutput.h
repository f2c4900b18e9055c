#pragma once
// Where haptic pulses are felt: a device that rumbles at an amplitude for a duration.
// Haptics owns one (or none: pulses are then only recorded).

#include <string>

namespace Engine {

class RumbleOutput {
public:
    virtual ~RumbleOutput() = default;
    // amplitude 1..255, durationMs >= 1. False if the device refused the pulse.
    virtual bool Rumble(int amplitude, int durationMs) = 0;
    virtual std::string Name() const = 0;
};

}  // namespace Engine
