#include "app/demo/BlastEffects.h"

#include <string>

#include "engine/audio/Synthesizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace Rooftop::Demo {

using namespace Engine;

namespace {

void ConfigureSparks(ParticleSystem& sparks) {
    sparks.main.duration = 0.2f;
    sparks.main.looping = false;
    sparks.main.playOnAwake = false;
    sparks.main.startLifetime = {0.4f, 0.9f};
    sparks.main.startSpeed = {3.0f, 8.0f};
    sparks.main.startSize = {0.15f, 0.4f};
    sparks.main.startColor = {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.35f, 0.05f, 1.0f}};
    sparks.main.gravityModifier = 0.6f;
    sparks.main.simulationSpace = ParticleSimulationSpace::World;  // sparks stay where they flew
    sparks.emission.rateOverTime = 0.0f;
    sparks.emission.bursts = {ParticleBurst{0.0f, 48, 1, 0.01f}};
    sparks.shape.shapeType = ParticleShapeType::Sphere;
    sparks.shape.radius = 0.25f;
    sparks.colorOverLifetime.enabled = true;
    sparks.sizeOverLifetime.enabled = true;
    sparks.sizeOverLifetime.end = 0.2f;
    sparks.material = Material::Create("Rooftop/ParticlesAdditive");
}

}  // namespace

void BlastEffects::Fire(Vector3 point) {
    transform()->SetPosition(point);
    if (ParticleSystem* sparks = particles()) {
        // Stopping ends the last burst's emission, so Play starts a new cycle (and a new burst).
        sparks->Stop(true, ParticleStopBehavior::StopEmitting);
        sparks->Play();
    }
    if (AudioSource* source = sound(); source && source->clip()) source->Play();
}

BlastEffects* BuildBlastEffects(std::shared_ptr<AudioMixerGroup> group) {
    GameObject* go = GameObject::Create("Blast effects");
    go->SetActive(false);  // set up first: enabled as it is made, the burst would play at once
    ConfigureSparks(*go->AddComponent<ParticleSystem>());
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(std::move(group));
    const std::string recipe = Resources::Registry().contentRoot() + "/audio/" + BlastEffects::kSoundId + ".json";
    source->SetClip(SynthesizeFile(recipe));  // null (and logged) when the recipe is missing or bad
    auto* effects = go->AddComponent<BlastEffects>();
    go->SetActive(true);
    return effects;
}

}  // namespace Rooftop::Demo
