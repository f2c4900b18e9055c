/*
 * Builds the audio sources in Awake from AudioConfigs, then plays or stops them by ID. A record
 * becomes one source in _singles or a pool in _multiples, and lookups try _singles first. For a
 * pooled sound, Play spawns a source and keeps it as first or in taken, and Update hands finished
 * ones in taken back to the pool. AudioConfigs and MainMixerGroup must be set before Awake, which
 * is where the sources read them.
 */
#include "game/flow/audio/AudioManager.h"

#include "common/core/Pool.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioConfig.h"

namespace Rooftop::Flow {
namespace {

constexpr const char* kSingleSuffix = "_s";
constexpr const char* kMultipleSuffix = "_m";

bool HasClip(const Engine::AudioSource* source) {
    return source && source->clip();
}

}  // namespace

// Defined here, where Pool is a complete type: the header only forward-declares it, and destroying
// the unique_ptr in Multiple needs the full definition.
AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;
// Names the authored fields by hand, because Multiple owns its pool through a unique_ptr and so
// the maps can't be copied. A new authored field must be added here or clones will lose it.
AudioManager::AudioManager(const AudioManager& other)
    : Engine::Behaviour(other), MainMixerGroup(other.MainMixerGroup), AudioConfigs(other.AudioConfigs) {}

Engine::AudioSource* AudioManager::CreateSource(const AudioConfig& config, const char* suffix,
                                                Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(config.ID + suffix, parent);
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetClip(config.AudioClip);
    source->SetOutputAudioMixerGroup(MainMixerGroup);
    source->SetLoop(config.Loop);
    source->SetVolume(config.Volume);
    source->SetPitch(config.Pitch);
    source->SetPlayOnAwake(config.PlayOnActivate);
    source->SetMaxVoices(config.Voices);
    return source;
}

void AudioManager::Awake() {
    Engine::GameObject* holder = Engine::GameObject::Create("Audio Sources", transform());
    _audioSources = holder->transform();
    for (const auto& config : AudioConfigs) {
        if (!config) continue;
        if (config->MultiplePlay) {
            // A repeated ID stops here; going on would replace the pool that the earlier record
            // made.
            if (_multiples.count(config->ID)) continue;
            Multiple& multiple = _multiples[config->ID];
            Engine::AudioSource* templateSource = CreateSource(*config, kMultipleSuffix, holder->transform());
            multiple.templateObject = templateSource->gameObject();
            multiple.pool = std::make_unique<Quillon::Common::Pool>(templateSource->gameObject(), holder->transform());
            multiple.pool->Allocate(SourcesMadeInAdvance);
            // Clones carry the template's name too, so every source of the sound reads "<ID>_m".
            for (Engine::Transform* child : holder->transform()->children()) {
                const std::string& name = child->gameObject()->name();
                // rfind with position 0 can match only at the start of the name, so this is a
                // prefix test.
                if (name != templateSource->gameObject()->name() && name.rfind(config->ID + kMultipleSuffix, 0) == 0) {
                    child->gameObject()->SetName(config->ID + kMultipleSuffix);
                }
            }
            multiple.taken.reserve(SourcesMadeInAdvance + 1);
        } else if (!_singles.count(config->ID)) {
            _singles[config->ID] = CreateSource(*config, kSingleSuffix, holder->transform());
        }
    }
}

void AudioManager::Play(const std::string& id) {
    GameManager* game = GameManager::Instance();
    // Only an existing manager can mute the sound; with none, playing goes ahead.
    if (game && !game->Audio()) return;
    if (auto single = _singles.find(id); single != _singles.end()) {
        if (Engine::AudioSource* source = single->second.Get(); HasClip(source)) source->Play();
        return;
    }
    auto multiple = _multiples.find(id);
    if (multiple == _multiples.end()) return;
    Multiple& sounds = multiple->second;
    // The first play finds this empty and makes the spawned source A the first. The second
    // restarts A and also starts a spawned B, which goes into taken.
    if (Engine::AudioSource* first = sounds.first.Get(); HasClip(first)) first->Play();
    Engine::GameObject* go = sounds.pool->Spawn();
    Engine::AudioSource* source = go ? go->GetComponent<Engine::AudioSource>() : nullptr;
    if (!source) return;
    source->Play();
    if (!sounds.first)
        sounds.first = source;
    else
        sounds.taken.emplace_back(source);
}

void AudioManager::Stop(const std::string& id) {
    if (auto single = _singles.find(id); single != _singles.end()) {
        if (Engine::AudioSource* source = single->second.Get(); HasClip(source)) source->Stop();
        return;
    }
    auto multiple = _multiples.find(id);
    if (multiple == _multiples.end()) return;
    if (Engine::AudioSource* first = multiple->second.first.Get(); HasClip(first)) first->Stop();
}

void AudioManager::SetMixerVolume(float volume) {
    if (MainMixerGroup) MainMixerGroup->audioMixer().SetFloat(VolumeParameter, volume);
}

// A pooled sound gives null until its first Play, because Awake makes the pool but leaves first
// empty.
Engine::AudioSource* AudioManager::SourceOf(const std::string& id) const {
    if (auto single = _singles.find(id); single != _singles.end()) return single->second.Get();
    auto multiple = _multiples.find(id);
    return multiple == _multiples.end() ? nullptr : multiple->second.first.Get();
}

void AudioManager::Update() {
    RecycleFinished();
}

void AudioManager::RecycleFinished() {
    // The first source of each sound stays taken (every play restarts it); the others go back
    // once they have finished, so overlapping sounds reuse a bounded set of sources.
    for (auto& [id, sounds] : _multiples) {
        auto& taken = sounds.taken;
        for (std::size_t i = 0; i < taken.size();) {
            Engine::AudioSource* source = taken[i].Get();
            if (source && source->isPlaying()) {
                ++i;
                continue;
            }
            // A destroyed source has nothing to give back, so only its entry is dropped.
            if (source) sounds.pool->Unspawn(source->gameObject());
            // Moves the last entry into slot i and leaves i alone, so the moved one is checked
            // next. With [A, B, C] and A finished, the list becomes [C, B] and C is tested in slot
            // 0.
            taken[i] = taken.back();
            taken.pop_back();
        }
    }
}

}  // namespace Rooftop::Flow
