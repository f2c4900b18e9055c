#pragma once
// Helpers for the audio tests: simple clips, rendering the mix into a buffer, and measuring it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Engine::Testing {

// A mono clip holding `value` in every sample.
inline std::shared_ptr<AudioClip> ConstantClip(float value, std::size_t frames,
                                               int frequency = AudioSystem::kSampleRate) {
    return AudioClip::FromFloat("constant", std::vector<float>(frames, value), 1, frequency);
}

// The next `frames` frames of the mix (interleaved stereo).
inline std::vector<float> MixFrames(AudioSystem& system, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * AudioSystem::kChannels);
    system.Mix(out.data(), frames);
    return out;
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Frames of an interleaved stereo buffer in which either channel is not zero.
inline int SoundingFrames(const std::vector<float>& stereo) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) count += stereo[i] != 0.0f || stereo[i + 1] != 0.0f;
    return count;
}

// FNV-1a over the samples' bits: equal hashes mean bit-identical audio.
inline std::uint64_t HashSamples(const std::vector<float>& samples) {
    std::uint64_t hash = 1469598103934665603ull;
    for (float x : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace Engine::Testing
