#include "engine/effects/EffectsSystem.h"

#include "engine/core/Time.h"
#include "engine/effects/ImpulseListener.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"

namespace Engine {

EffectsSystem::EffectsSystem(Runtime& runtime)
    : _runtime(runtime), _hook(runtime.AddHook(FrameStage::Effects, [this] { Step(); })) {}

EffectsSystem::~EffectsSystem() {
    _runtime.RemoveHook(_hook);
}

void EffectsSystem::Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    _particleSystems.ForEach([&](ParticleSystem& ps) {
        ps.Simulate(ps.main.useUnscaledTime ? unscaled : scaled);
        if (ps.stopActionPending()) _finished.emplace_back(&ps);
    });

    const double now = Time::timeAsDouble();
    _trails.ForEach([now](TrailRenderer& trail) { trail.Sample(now); });
    _impulses.Prune(now);
    _listeners.ForEach([&](ImpulseListener& listener) { listener.Apply(_impulses, now); });

    // Stopped outside the step (Stop() from game code) counts too: those were pending already.
    for (std::size_t i = 0; i < _finished.size(); ++i) {
        if (ParticleSystem* ps = _finished[i].Get()) ps->RunStopAction();
    }
    _finished.clear();
}

}  // namespace Engine
