/*
 * Runs the per-frame step of the effects and turns live particles into draw data. The constructor
 * hooks Step into the Effects stage and DrawParticles into the renderer, and the destructor undoes
 * both because the callbacks capture this object. Step advances the particle systems first and
 * leaves their stop actions to the end, so no action runs while a registry is being walked.
 * DrawParticles changes no particle and only appends to the frame it is given.
 */
#include "engine/effects/EffectsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {

// Created on the first draw that needs it and then kept for the rest of the run, so the returned
// reference stays valid.
const Material& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Rooftop/Particles");
    return *m;
}

Vector4 ToVector(Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

EffectsSystem::EffectsSystem(Runtime& runtime)
    // The renderer is made first, so it outlives this.
    : _runtime(runtime),
      _renderer(runtime.Service<Renderer>()),
      _hook(runtime.AddHook(FrameStage::Effects, [this] { Step(); })),
      _particleDraw(_renderer.AddParticleDraw(
          [this](const Camera& camera, RenderFrameData& frame) { DrawParticles(camera, frame); })) {}

EffectsSystem::~EffectsSystem() {
    _runtime.RemoveHook(_hook);
    _renderer.RemoveParticleDraw(_particleDraw);
}

void EffectsSystem::DrawParticles(const Camera& camera, RenderFrameData& frame) {
    _particleSystems.ForEach([&](ParticleSystem& ps) {
        if (ps.particleCount() == 0 || !camera.cullingMask.Contains(ps.gameObject()->layer())) return;
        const Material& material = ps.material ? *ps.material : DefaultParticleMaterial();
        const Vector4 tint = material.ValueOr(ShaderIds::MainColor(), Vector4(1.0f));
        const bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4x4& toWorld = ps.transform()->localToWorldMatrix();
        auto begin = static_cast<std::uint32_t>(frame.particleInstances.size());
        for (const Particle& p : ps.particles()) {
            // Fraction of life used up, from 0 to 1: age 1 of lifetime 4 gives 0.25, so a size
            // going from 1 to 0 is drawn at 0.75. A zero lifetime counts as fully aged, which
            // avoids the division.
            float life = p.lifetime > 0.0f ? Math::Clamp01(static_cast<float>(p.age) / p.lifetime) : 1.0f;
            float size = p.size;
            if (ps.sizeOverLifetime.enabled)
                size *= ps.sizeOverLifetime.start + (ps.sizeOverLifetime.end - ps.sizeOverLifetime.start) * life;
            Color c = p.color;
            if (ps.colorOverLifetime.enabled) {
                Color k = Color::Lerp(ps.colorOverLifetime.start, ps.colorOverLifetime.end, life);
                c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
            }
            // Local particles go through the object's current matrix at each draw, so they follow
            // it; world particles are already placed. The matrix does not affect the size.
            Vector3 at = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            frame.particleInstances.push_back({Vector4(at, size), ToVector(c) * tint});
        }
        // The batch is a half-open range of the shared instance array: 30 particles added after
        // 120 existing instances give 120 to 150.
        frame.particleBatches.push_back({material.TextureOr(ShaderIds::MainTex()),
                                         material.shader().blend,
                                         {begin, static_cast<std::uint32_t>(frame.particleInstances.size())}});
    });
}

void EffectsSystem::Step() {
    const TimeState& time = _runtime.time();
    // Unrounded, as the clocks sum them: a one-second effect ends on the frame a one-second timer fires.
    const double scaled = time.deltaSeconds;
    const double unscaled = time.unscaledDeltaSeconds;
    _particleSystems.ForEach([&](ParticleSystem& ps) {
        ps.Simulate(ps.main.useUnscaledTime ? unscaled : scaled);
        if (ps.stopActionPending()) _finished.emplace_back(&ps);
    });

    const double now = time.time;
    _trails.ForEach([now](TrailRenderer& trail) { trail.Sample(now); });
    // Pruning comes before the listeners sample, so they do not loop over impulses that would add
    // nothing.
    _impulses.Prune(now);
    _listeners.ForEach([&](ImpulseListener& listener) { listener.Apply(_impulses, now); });

    // Stopped outside the step (Stop() from game code) counts too: those were pending already.
    for (std::size_t i = 0; i < _finished.size(); ++i) {
        // An earlier action may have destroyed a later system in the list, so each reference is
        // resolved just before use.
        if (ParticleSystem* ps = _finished[i].Get()) ps->RunStopAction();
    }
    _finished.clear();
}

}  // namespace Engine
