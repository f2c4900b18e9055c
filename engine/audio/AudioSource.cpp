/*
 * Tracks a playback position in one clip and adds its sound to a buffer when the audio system
 * calls MixInto. OnEnable registers the source and OnDisable removes it; Play needs the system
 * pointer that is set in between. Playing therefore implies a clip and a registration, since
 * SetClip and OnDisable both stop the source first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {

// The playback fields are left at their defaults, so the copy is unregistered and rewound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      _clip(other._clip),
      _group(other._group),
      _loop(other._loop),
      _volume(other._volume),
      _pitch(other._pitch),
      _playOnAwake(other._playOnAwake),
      _mute(other._mute),
      _maxVoices(other._maxVoices) {}

AudioSource::~AudioSource() {
    // OnDisable normally left the mix already; never leave a dangling source behind.
    if (_system) _system->Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isnan(volume)) _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isnan(pitch)) _pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!_system) {
        Debug::LogWarning("AudioSource on '" + name() + "': cannot play while inactive or disabled");
        return;
    }
    _cursor = 0.0;
    _playing = true;
    _paused = false;
    // Called after the state is set, because the voice count must already include this source.
    _startSerial = _system->StartVoice(*this);
}

void AudioSource::Stop() {
    _cursor = 0.0;
    _playing = false;
    _paused = false;
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

float AudioSource::time() const {
    return _clip ? static_cast<float>(_cursor / _clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) {
        _cursor = 0.0;
        return;
    }
    if (std::isnan(seconds)) return;
    // A clip has at least one frame, so the last index is never negative.
    const double last = static_cast<double>(_clip->samples() - 1);
    _cursor = std::clamp(static_cast<double>(seconds) * _clip->frequency(), 0.0, last);
}

void AudioSource::MixInto(float* out, int frames, int outputRate) {
    if (!isPlaying()) return;
    const float routing = _group ? _group->EffectiveGain() : 1.0f;
    const float gain = _mute ? 0.0f : _volume * routing;
    // A 44100 Hz clip at pitch 2 into a 48000 Hz output steps 1.8375 clip frames per output frame.
    const double step = static_cast<double>(_pitch) * _clip->frequency() / outputRate;
    if (!RenderClip(*_clip, _cursor, step, _loop, gain, out, frames)) Stop();
}

void AudioSource::OnEnable() {
    _system = &Service<AudioSystem>();
    _system->Register(this);
    // Must follow the lines above, as Play refuses to start without a system.
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (_system) _system->Unregister(this);
    _system = nullptr;
}

}  // namespace Engine
