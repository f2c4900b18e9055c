#pragma once
// A component that plays one clip into the mix in 2D (position ignored): volume, pitch by
// resampling, loop, mute, routing through a mixer group. It sounds only while active and enabled:
// becoming inactive or disabled stops it; with playOnAwake, becoming active and enabled starts it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    static constexpr float kMaxPitch = 16.0f;

    AudioSource() = default;
    // Copies the authored settings (clones made by Instantiate and the pools); the copy is stopped.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Changing the clip stops the source.
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Where the source is mixed; null sends it straight to the output.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Linear gain 0..1 (default 1); values outside are clamped, NaN is ignored.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    // Playback speed, which also shifts the pitch: 2 plays an octave up in half the time.
    // 0..kMaxPitch (default 1); values outside are clamped, NaN is ignored.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    // Start playing when the source becomes active and enabled (default true).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    // At most this many sources may play this source's clip at once (0, the default: no cap).
    // Playing one more stops the one that started first, so a burst of the same sound never
    // stacks up beyond the cap. Values below 0 read as 0.
    int maxVoices() const { return _maxVoices; }
    void SetMaxVoices(int voices) { _maxVoices = voices < 0 ? 0 : voices; }
    // Silent but still advancing.
    bool mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // Plays the clip from its start, restarting it if it plays. Without a clip nothing happens;
    // on an inactive or disabled source nothing happens and a warning says so.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Holds the position; UnPause resumes from it. A paused source is not playing.
    void Pause();
    void UnPause();
    bool isPlaying() const { return _playing && !_paused; }

    // Position in the clip, seconds; setting it clamps into the clip (0 without one), NaN is ignored.
    float time() const;
    void SetTime(float seconds);

private:
    friend class AudioSystem;
    // Adds this source's next `frames` frames at `outputRate` Hz into the stereo buffer `out`.
    void MixInto(float* out, int frames, int outputRate);

    void OnEnable() override;
    void OnDisable() override;

    // Authored settings.
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _playOnAwake = true;
    bool _mute = false;
    int _maxVoices = 0;

    // Playback state.
    AudioSystem* _system = nullptr;  // set while registered (active and enabled)
    double _cursor = 0.0;            // clip frames
    bool _playing = false;
    bool _paused = false;
    std::uint64_t _startSerial = 0;  // when it last started, for the voice cap (oldest lowest)
};

}  // namespace Engine
