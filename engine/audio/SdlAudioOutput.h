#pragma once
// Output through an SDL audio device in 32-bit float at a fixed rate and channel count: SDL's
// audio thread pulls from a lock-free ring the main thread keeps a little ahead (an empty ring
// plays silence, counted as underrun). Holds one reference on SDL's audio subsystem while alive.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioRingBuffer.h"

namespace Engine {

class SdlAudioOutput {
public:
    // Opens the default device of SDL's chosen driver. When that fails (no sound card), warns and
    // retries on SDL's "dummy" driver, which consumes audio at the real rate and plays nothing.
    // Null, with an error, when neither opens.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate, int channels);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Frames to mix now so that the ring holds one device buffer plus two frames of
    // `frameSeconds` (the main thread's frame time), within the ring's capacity.
    int FramesWanted(double frameSeconds) const;
    // Queues mixed frames (interleaved); answers how many fitted.
    int Submit(const float* interleaved, int frames);

    const std::string& driver() const { return _driver; }
    int sampleRate() const { return _sampleRate; }
    int bufferFrames() const { return _bufferFrames; }  // frames SDL asks for at a time
    std::uint64_t framesPulled() const { return _framesPulled.load(std::memory_order_relaxed); }
    std::uint64_t underrunFrames() const { return _underrunFrames.load(std::memory_order_relaxed); }

private:
    SdlAudioOutput(int sampleRate, int channels);
    // One attempt on the current driver setting; null with `failure` filled when it fails.
    static std::unique_ptr<SdlAudioOutput> TryOpen(int sampleRate, int channels, std::string& failure);
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    int _sampleRate;
    int _channels;
    int _bufferFrames = 0;
    std::uint32_t _device = 0;     // SDL_AudioDeviceID; 0 until opened
    bool _holdsSubsystem = false;  // this object took a reference on SDL's audio subsystem
    std::string _driver;
    AudioRingBuffer _ring;
    std::atomic<std::uint64_t> _framesPulled{0};
    std::atomic<std::uint64_t> _underrunFrames{0};
};

}  // namespace Engine
