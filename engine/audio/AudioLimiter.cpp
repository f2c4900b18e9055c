/*
 * Scales each frame by one gain shared by its channels, which preserves their balance, and carries
 * that gain into the next frame.
 */
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioGain.h"

namespace Engine {

AudioLimiter::AudioLimiter(int sampleRate, float ceilingDecibels, float releaseSeconds)
    : _ceiling(DecibelsToGain(std::min(ceilingDecibels, 0.0f))),
      _releaseCoeff(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-3f) * static_cast<float>(sampleRate)))) {}

void AudioLimiter::Process(float* interleaved, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float* frame = interleaved + static_cast<std::ptrdiff_t>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Recover towards unity, but never above what keeps this frame under the ceiling.
        _gain += (1.0f - _gain) * _releaseCoeff;
        // Peak 2 under a ceiling of 0.9 gives gain 0.45. The peak cannot be zero here, since 0
        // does not exceed the ceiling.
        if (peak * _gain > _ceiling) _gain = _ceiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= _gain;
    }
}

}  // namespace Engine
