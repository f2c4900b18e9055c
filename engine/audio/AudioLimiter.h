#pragma once
// The master bus's peak limiter: keeps the summed mix under a ceiling instead of letting many
// overlapping sounds clip at full scale. The gain drops at once to whatever keeps the loudest
// sample of a frame at the ceiling and recovers smoothly (release), so bursts are held down
// without the crackle of hard clamping. State carries across blocks; main thread only.

namespace Engine {

class AudioLimiter {
public:
    static constexpr float kDefaultCeilingDecibels = -1.0f;  // dBFS
    static constexpr float kDefaultReleaseSeconds = 0.25f;   // time constant of the gain's recovery

    explicit AudioLimiter(int sampleRate, float ceilingDecibels = kDefaultCeilingDecibels,
                          float releaseSeconds = kDefaultReleaseSeconds);

    // Limits `frames` interleaved frames of `channels` samples in place.
    void Process(float* interleaved, int frames, int channels);

    float ceiling() const { return _ceiling; }  // linear
    // Gain applied to the last frame processed (1: the mix passed untouched).
    float gain() const { return _gain; }

private:
    float _ceiling;       // linear, 0..1
    float _releaseCoeff;  // per frame, of the distance left to unity gain
    float _gain = 1.0f;
};

}  // namespace Engine
