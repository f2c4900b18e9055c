#pragma once
// The Effects stage: steps every enabled particle system (scaled or real time, as each asks),
// samples trails and shakes impulse listeners, then runs the stop actions of the systems that
// finished - after all stepping, so a receiver may return its effect to a pool safely.
// It also hands the renderer each camera's particle draws.

#include <cstdint>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/effects/Impulse.h"

namespace Engine {

class Camera;
class ImpulseListener;
class ParticleSystem;
class Renderer;
class TrailRenderer;
struct RenderFrameData;

class EffectsSystem {
public:
    explicit EffectsSystem(Runtime& runtime);
    ~EffectsSystem();
    EffectsSystem(const EffectsSystem&) = delete;
    EffectsSystem& operator=(const EffectsSystem&) = delete;

    void Add(ParticleSystem* system) { _particleSystems.Add(system); }
    void Remove(ParticleSystem* system) { _particleSystems.Remove(system); }
    void Add(TrailRenderer* trail) { _trails.Add(trail); }
    void Remove(TrailRenderer* trail) { _trails.Remove(trail); }
    void Add(ImpulseListener* listener) { _listeners.Add(listener); }
    void Remove(ImpulseListener* listener) { _listeners.Remove(listener); }

    ComponentRegistry<ParticleSystem>& particleSystems() { return _particleSystems; }
    ImpulseChannel& impulses() { return _impulses; }

    void Step();

private:
    // The particles `camera` sees, as instances and batches of `frame`.
    void DrawParticles(const Camera& camera, RenderFrameData& frame);

    Runtime& _runtime;
    Renderer& _renderer;
    Runtime::HookId _hook;
    std::uint32_t _particleDraw;
    ComponentRegistry<ParticleSystem> _particleSystems;
    ComponentRegistry<TrailRenderer> _trails;
    ComponentRegistry<ImpulseListener> _listeners;
    ImpulseChannel _impulses;
    std::vector<Ref<ParticleSystem>> _finished;
};

}  // namespace Engine
