#pragma once
// The sound service: mixes every playing AudioSource into 48 kHz interleaved stereo floats, held
// under the master ceiling by a peak limiter, with each source's voice cap enforced. With no
// output (the default: tests) sources move only when Mix is called; OpenDevice adds SDL output,
// OpenNullOutput a silent one that takes the mix by the frames' unscaled time (headless runs,
// where that time is the fixed simulated step); either is fed at the end of each frame. Main thread only; the device
// thread sees only the ring.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLimiter.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavCapture.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AudioClip;
class AudioSource;

class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;  // Hz
    static constexpr int kChannels = 2;        // interleaved left, right

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Writes the next `frames` frames of the mix into `out` (frames x 2 floats, limited to the
    // master ceiling) and moves every playing source on by as much. With a device open the frame loop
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
    // Records every frame of the mix from now on into the WAVE file `path` (what Mix writes,
    // whether a device, the null output or a caller takes it). False, with an error, when the
    // file cannot be created. CloseCapture finishes the file: false when it is incomplete.
    bool CaptureTo(const std::string& path);
    bool CloseCapture();

    // Sources active and enabled now, in the order they became so.
    const std::vector<AudioSource*>& sources() const { return _sources; }
    std::size_t playingCount() const;
    // Sources now playing `clip`.
    std::size_t VoicesOf(const AudioClip* clip) const;
    const AudioLimiter& limiter() const { return _limiter; }

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // A source started: when more sources now play its clip than its voice cap allows, the ones
    // that started first stop. Returns the start's serial number.
    std::uint64_t StartVoice(AudioSource& source);
    // End of frame: tops the device's ring up with freshly mixed frames, or mixes the frame's
    // worth for the null output.
    void FeedDevice();

    Runtime& _runtime;
    Runtime::HookId _hook = 0;
    std::vector<AudioSource*> _sources;
    std::unique_ptr<SdlAudioOutput> _device;
    std::unique_ptr<NullAudioOutput> _nullOutput;
    std::unique_ptr<WavCapture> _capture;
    std::vector<float> _scratch;  // reused by FeedDevice, so a warm frame allocates nothing
    AudioLimiter _limiter{kSampleRate};
    std::uint64_t _starts = 0;  // serial numbers of voice starts, oldest lowest
};

}  // namespace Engine
