#include "engine/audio/NullAudioOutput.h"

#include <cmath>

namespace Engine {

int NullAudioOutput::FramesWanted(double frameSeconds) {
    // A pause in the debugger or a NaN must not ask for hours of audio: one second at most.
    if (!(frameSeconds > 0.0)) return 0;
    const double owed = std::fmin(frameSeconds, 1.0) * _sampleRate + _carry;
    const double whole = std::floor(owed);
    _carry = owed - whole;
    _framesConsumed += static_cast<std::uint64_t>(whole);
    return static_cast<int>(whole);
}

}  // namespace Engine
