#pragma once
// A mixer: a tree of groups under one master group, and named parameters exposed to game code
// (the game's "Volume" is the master group's volume in decibels; -80 dB is silence).
// Always held by shared pointer (groups handed out keep it alive); main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with its master group, named "Master".
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return _name; }
    std::shared_ptr<AudioMixerGroup> master() { return Share(_groups.front().get()); }

    // A new group feeding `parent` (the master group when null). Null, with an error, when the
    // name is taken in this mixer or the parent belongs to another mixer.
    std::shared_ptr<AudioMixerGroup> CreateGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // The group of that name; null when there is none.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name);

    // Publishes the volume of `group` (of this mixer) under `parameter`. False, with an error,
    // for a group of another mixer or a parameter name already exposed.
    bool ExposeVolume(const std::string& parameter, AudioMixerGroup& group);
    // Sets an exposed parameter, in decibels (clamped to -80..+20). False, with a warning, when
    // no parameter has that name or the value is NaN.
    bool SetFloat(const std::string& parameter, float decibels);
    // Reads an exposed parameter into `decibels`; false (and `decibels` untouched) when unknown.
    bool GetFloat(const std::string& parameter, float& decibels) const;

private:
    explicit AudioMixer(std::string name);
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    bool Owns(const AudioMixerGroup& group) const { return &group.audioMixer() == this; }

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // the master group first
    std::map<std::string, AudioMixerGroup*> _exposed;
};

}  // namespace Engine
