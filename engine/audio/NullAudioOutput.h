#pragma once
// The output of a run without sound (headless games, benchmarks): it takes the mix at the rate a
// device would, by the frame's unscaled time, and plays nothing. Sources therefore advance and
// finish as they would with a speaker, so pools that wait for a sound to end get it back. It
// reads no clock of its own: a headless run stepped by a fixed time stays reproducible.

#include <cstdint>

namespace Engine {

class NullAudioOutput {
public:
    explicit NullAudioOutput(int sampleRate) : _sampleRate(sampleRate) {}

    // Frames a device would have played during `frameSeconds` (s); the fractions left over carry
    // to the next frame, so no time is lost at rates that do not divide the sample rate.
    int FramesWanted(double frameSeconds);

    int sampleRate() const { return _sampleRate; }
    std::uint64_t framesConsumed() const { return _framesConsumed; }

private:
    int _sampleRate;      // Hz
    double _carry = 0.0;  // frames owed from earlier frames, below one
    std::uint64_t _framesConsumed = 0;
};

}  // namespace Engine
