#pragma once
// Plays the game's sounds by name. At creation it makes one source per AudioConfig record under
// a child "Audio Sources": a dedicated one ("<ID>_s") for sounds that never overlap, a pool of
// sources ("<ID>_m") for those that may (shots, blasts). Every source goes to one mixer group
// whose mixer exposes "Volume" (decibels), the master mute. Nothing plays while sound is off.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioMixerGroup;
class AudioSource;
class GameObject;
class Transform;
}  // namespace Engine

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Flow {

struct AudioConfig;

class AudioManager : public Engine::Behaviour {
public:
    static inline const std::string VolumeParameter = "Volume";
    static constexpr int SourcesMadeInAdvance = 9;  // per overlapping sound

    AudioManager();
    ~AudioManager() override;
    // A clone copies the authored fields; it makes its own sources when it wakes.
    AudioManager(const AudioManager& other);

    // Authored: the output of every source, and the catalogue (first record of an ID wins).
    std::shared_ptr<Engine::AudioMixerGroup> MainMixerGroup;
    std::vector<std::shared_ptr<AudioConfig>> AudioConfigs;

    // Plays the named sound unless sound is off (GameManager::Audio). Unknown IDs play nothing.
    void Play(const std::string& id);
    // Stops the named sound (whatever the sound setting).
    void Stop(const std::string& id);
    // The mixer's exposed "Volume", decibels (0 on, -80 off).
    void SetMixerVolume(float volume);

    Engine::Transform* AudioSources() const { return _audioSources.Get(); }
    // The single source of an ID, or the first source taken for an overlapping one; null if none.
    Engine::AudioSource* SourceOf(const std::string& id) const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Multiple {
        std::unique_ptr<Quillon::Common::Pool> pool;
        Engine::Ref<Engine::GameObject> templateObject;
        Engine::Ref<Engine::AudioSource> first;               // the first source taken, restarted on every play
        std::vector<Engine::Ref<Engine::AudioSource>> taken;  // handed out, returned once finished
    };
    Engine::AudioSource* CreateSource(const AudioConfig& config, const char* suffix, Engine::Transform* parent);
    // Gives finished sources of overlapping sounds back to their pools.
    void RecycleFinished();

    std::unordered_map<std::string, Engine::Ref<Engine::AudioSource>> _singles;
    std::unordered_map<std::string, Multiple> _multiples;
    Engine::Ref<Engine::Transform> _audioSources;
};

}  // namespace Rooftop::Flow
