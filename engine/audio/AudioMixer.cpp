/*
 * Builds a tree of volume groups and lets callers set their volumes through named parameters. The
 * constructor puts the master first in the list, and CreateGroup accepts only parents of the same
 * mixer, so each parent chain ends at that master. SetFloat looks up a group and calls
 * SetVolumeDecibels, which caches the linear gain that EffectiveGain multiplies up the chain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioGain.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr float kMaxVolumeDecibels = 20.0f;

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : _name(std::move(name)), _mixer(mixer), _parent(parent) {}

bool AudioMixerGroup::SetVolumeDecibels(float decibels) {
    // Clamping would let NaN through, because comparisons with it are false, so it is refused
    // before any state changes.
    if (std::isnan(decibels)) {
        Debug::LogWarning("AudioMixerGroup '" + _name + "': refused a volume of NaN dB");
        return false;
    }
    _volumeDecibels = std::clamp(decibels, kSilenceDecibels, kMaxVolumeDecibels);
    _gain = DecibelsToGain(_volumeDecibels);
    return true;
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = _gain;
    // A group at -20 dB under a master at -20 dB yields 0.1 x 0.1 = 0.01. A silent parent silences
    // everything below it.
    for (const AudioMixerGroup* group = _parent; group; group = group->_parent) gain *= group->_gain;
    return gain;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", *this, nullptr)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // The pointer refers to the group but shares ownership of the mixer, so holding a group keeps
    // the whole tree alive. This needs a mixer already held by a shared pointer and so cannot run
    // in the constructor.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::CreateGroup(std::string name, AudioMixerGroup* parent) {
    if (!parent) parent = _groups.front().get();
    if (!Owns(*parent)) {
        Debug::LogError("AudioMixer '" + _name + "': group '" + name + "' cannot feed '" + parent->name() +
                        "' of another mixer");
        return nullptr;
    }
    if (FindGroup(name)) {
        Debug::LogError("AudioMixer '" + _name + "': a group is already named '" + name + "'");
        return nullptr;
    }
    // The vector holds pointers, so its growth does not move the groups, and the raw pointers in
    // _parent and _exposed stay valid.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), *this, parent)));
    return Share(_groups.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) {
    for (const auto& group : _groups) {
        if (group->name() == name) return Share(group.get());
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup& group) {
    if (!Owns(group)) {
        Debug::LogError("AudioMixer '" + _name + "': cannot expose '" + parameter + "' on group '" + group.name() +
                        "' of another mixer");
        return false;
    }
    // An existing entry is left unchanged when the name is taken. One group may be exposed under
    // several names.
    if (!_exposed.emplace(parameter, &group).second) {
        Debug::LogError("AudioMixer '" + _name + "': parameter '" + parameter + "' is already exposed");
        return false;
    }
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) {
        Debug::LogWarning("AudioMixer '" + _name + "': no exposed parameter '" + parameter + "'");
        return false;
    }
    return it->second->SetVolumeDecibels(decibels);
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    // This is the clamped value: after setting 30, it reads 20.
    decibels = it->second->volumeDecibels();
    return true;
}

}  // namespace Engine
