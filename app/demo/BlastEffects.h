#pragma once
// What a blast looks and sounds like: a burst of sparks where it happened and the explosion
// sound, played through the demo mixer's "Effects" group. One object serves every blast; a new
// blast restarts the burst at its own point while the sparks of the last one fly on.

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/effects/ParticleSystem.h"

namespace Rooftop::Demo {

class BlastEffects : public Engine::Behaviour {
public:
    static constexpr const char* kSoundId = "Barrel_Explosion";  // recipe in content/audio

    // Sparks at `point` (world units) and the sound.
    void Fire(Engine::Vector3 point);

    Engine::ParticleSystem* particles() const { return GetComponent<Engine::ParticleSystem>(); }
    Engine::AudioSource* sound() const { return GetComponent<Engine::AudioSource>(); }
};

// The effects object with its particle system and a source of the synthesised sound routed to
// `group`. Without the recipe (logged) the blasts are silent.
BlastEffects* BuildBlastEffects(std::shared_ptr<Engine::AudioMixerGroup> group);

}  // namespace Rooftop::Demo
