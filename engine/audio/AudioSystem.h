#pragma once
// The sound service: mixes every playing AudioSource into 48 kHz interleaved stereo floats. With no
// output (the default: tests) sources move only when Mix is called; OpenDevice adds SDL output,
// OpenNullOutput a silent one that takes the mix by the frames' unscaled time (headless runs,
// where that time is the fixed simulated step); either is fed at the end of each frame. Main thread only; the device
// thread sees only the ring.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AudioSource;

class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;  // Hz
    static constexpr int kChannels = 2;        // interleaved left, right

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Writes the next `frames` frames of the mix into `out` (frames x 2 floats, each clamped to
    // -1..1) and moves every playing source on by as much. With a device open the frame loop
    // already does this; calling it too would skip that audio.
    void Mix(float* out, int frames);

    // Opens SDL output (falling back to SDL's dummy driver when there is no sound device).
    // True when a device is open afterwards.
    bool OpenDevice();
    void CloseDevice();
    // The open device; null without one.
    const SdlAudioOutput* device() const { return _device.get(); }
    // Takes the mix without playing it, so that sources advance and finish by the frames'
    // unscaled time as with a device. A device, when one is opened, takes precedence.
    void OpenNullOutput();
    void CloseNullOutput();
    const NullAudioOutput* nullOutput() const { return _nullOutput.get(); }

    // Sources active and enabled now, in the order they became so.
    const std::vector<AudioSource*>& sources() const { return _sources; }
    std::size_t playingCount() const;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // End of frame: tops the device's ring up with freshly mixed frames, or mixes the frame's
    // worth for the null output.
    void FeedDevice();

    Runtime& _runtime;
    Runtime::HookId _hook = 0;
    std::vector<AudioSource*> _sources;
    std::unique_ptr<SdlAudioOutput> _device;
    std::unique_ptr<NullAudioOutput> _nullOutput;
    std::vector<float> _scratch;  // reused by FeedDevice, so a warm frame allocates nothing
};

}  // namespace Engine
