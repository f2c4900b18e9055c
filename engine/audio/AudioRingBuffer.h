#pragma once
// A lock-free single-producer single-consumer queue of interleaved audio frames: the main thread
// writes what it mixed ahead, the device thread reads it. Only whole frames move, so channels never
// swap; exactly one thread may write and one may read.

#include <atomic>
#include <cstddef>
#include <vector>

namespace Engine {

class AudioRingBuffer {
public:
    // Room for `capacityFrames` frames of `channels` floats each (at least one of each).
    AudioRingBuffer(std::size_t capacityFrames, int channels);

    // Producer: copies up to `frames` frames in; answers how many fit.
    std::size_t Write(const float* interleaved, std::size_t frames);
    // Consumer: copies up to `frames` frames out; answers how many there were.
    std::size_t Read(float* interleaved, std::size_t frames);

    // Frames written and not yet read (a snapshot: the other thread may change it).
    std::size_t availableFrames() const;
    std::size_t capacityFrames() const { return _capacityFrames; }

private:
    std::vector<float> _samples;
    std::size_t _capacityFrames;
    std::size_t _channels;
    // Frames ever written and read; their difference is the fill.
    std::atomic<std::size_t> _written{0};
    std::atomic<std::size_t> _read{0};
};

}  // namespace Engine
