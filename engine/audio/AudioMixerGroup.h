#pragma once
// A bus of an AudioMixer: the sources routed to it are scaled by its volume and by the volumes
// of its parents up to the mixer's master group. Owned by its mixer; handed out as shared
// pointers that keep the mixer alive.

#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return _name; }
    AudioMixer& audioMixer() const { return _mixer; }
    // The group this one feeds; null for the master group.
    AudioMixerGroup* parent() const { return _parent; }

    // Decibels, -80 (silence) .. +20 (default 0); values outside are clamped. NaN is refused
    // with a warning and a false answer.
    float volumeDecibels() const { return _volumeDecibels; }
    bool SetVolumeDecibels(float decibels);

    // Linear gain of this group times those of its parents.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);

    std::string _name;
    AudioMixer& _mixer;
    AudioMixerGroup* _parent;
    float _volumeDecibels = 0.0f;
    float _gain = 1.0f;  // DecibelsToGain(_volumeDecibels)
};

}  // namespace Engine
