#pragma once
// A sound: PCM samples (mono or stereo, any rate) held as interleaved floats in -1..1, immutable
// and shared by the sources that play it. Only the factories make one, so a live clip always has
// 1 or 2 channels, a positive sample rate and at least one frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // From interleaved float samples (frames x channels). Non-finite samples become 0.
    // Null, with an error naming the clip, for channels other than 1 or 2, a sample rate
    // outside 1..384000 Hz, no samples, or a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
    // From interleaved signed 16-bit samples; the same checks.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::int16_t* interleaved,
                                                std::size_t sampleCount, int channels, int frequency);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }  // sample rate, Hz
    // Length in frames (one sample per channel).
    std::size_t samples() const { return _data.size() / static_cast<std::size_t>(_channels); }
    // Length in seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / _frequency); }
    // Interleaved samples, samples() x channels() of them.
    const std::vector<float>& data() const { return _data; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string _name;
    std::vector<float> _data;
    int _channels;
    int _frequency;
};

}  // namespace Engine
