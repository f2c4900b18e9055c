/*
 * Builds clips from float or 16-bit samples after checking their format. FromPcm16 converts and
 * then calls FromFloat, so both paths pass the same CheckFormat before the constructor stores
 * anything.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr int kMaxFrequency = 384000;  // Hz

bool CheckFormat(const std::string& name, std::size_t sampleCount, int channels, int frequency) {
    std::string problem;
    // Testing the channel count first keeps the remainder below from dividing by zero. Seven
    // samples on two channels fail that last test.
    if (channels != 1 && channels != 2) {
        problem = "channels is " + std::to_string(channels) + " (expected 1 or 2)";
    } else if (frequency < 1 || frequency > kMaxFrequency) {
        problem =
            "frequency is " + std::to_string(frequency) + " Hz (expected 1.." + std::to_string(kMaxFrequency) + ")";
    } else if (sampleCount == 0) {
        problem = "it has no samples";
    } else if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        problem = std::to_string(sampleCount) + " samples are not a whole number of " + std::to_string(channels) +
                  "-channel frames";
    }
    if (problem.empty()) return true;
    Debug::LogError("AudioClip '" + name + "': " + problem);
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : _name(std::move(name)), _data(std::move(data)), _channels(channels), _frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency) {
    if (!CheckFormat(name, interleaved.size(), channels, frequency)) return nullptr;
    // One NaN or infinity would spread into every sum it is mixed into. Finite values outside
    // -1..1 are kept as they are.
    for (float& sample : interleaved) {
        if (!std::isfinite(sample)) sample = 0.0f;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::int16_t* interleaved,
                                                std::size_t sampleCount, int channels, int frequency) {
    // A null pointer gives an empty vector, which FromFloat then rejects as having no samples.
    std::vector<float> data(interleaved ? sampleCount : 0);
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(interleaved[i]) / 32768.0f;
    return FromFloat(std::move(name), std::move(data), channels, frequency);
}

}  // namespace Engine
