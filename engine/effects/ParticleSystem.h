#pragma once
// A particle effect, simulated on the Effects stage with scaled time (or real time when asked),
// on the CPU so that headless tests see the same timing as the picture. States:
//   stopped  -> Play() -> playing (emitting, then, once emission ends, until the last particle dies)
//   playing  -> finished: stopped, and the stop action runs (Callback: OnParticleSystemStopped()
//               on every behaviour of this object, during the next Effects stage at the latest)
// A particle born at time t0 with lifetime L dies on the first step whose time reaches t0 + L.
// Deactivation clears the particles and stops without a stop action; with playOnAwake, enabling
// plays again (so a pooled effect reports each of its stops).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/effects/ParticleModules.h"
#include "engine/render/Material.h"

namespace Engine {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // world units per second
    double age = 0.0;  // seconds, summed as the clocks are so that deaths land on their frame
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    // Authored settings only; the clone starts stopped with no particles.
    ParticleSystem(const ParticleSystem& other);

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    std::shared_ptr<Material> material;  // null: the engine's default particle material
    std::uint32_t randomSeed = 0;        // 0: a different sequence per system

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the particles; the state is unchanged.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    // Has particles or will make more.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle (negative during the start delay).
    float time() const { return static_cast<float>(_cycleTime); }

    // The Effects stage: ages, moves and emits particles over `deltaSeconds`.
    void Simulate(double deltaSeconds);
    // The system finished and its stop action has not run yet.
    bool stopActionPending() const { return _stopActionPending; }
    // Runs a pending stop action (the effects system calls it after all systems stepped).
    void RunStopAction();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    void EmitOne(double ageSeconds);
    // Emits what the cycle owes over [from, to) seconds of cycle time and answers the cycle time
    // at `to` (wrapped for looping systems); ends emission when a single cycle is over.
    double EmitForInterval(double from, double to);
    void EmitBursts(double from, double to, double now);
    void AgeParticles(double dt);
    void Finish();
    float NextRandom();
    float cycleLength() const;
    // The most particles the authored emission keeps alive at once, within the budget: reserved
    // on the first play, so that a playing effect does not grow its list frame by frame.
    std::size_t ExpectedPeak() const;
    Vector3 GravityInSimulationSpace() const;

    State _state = State::Stopped;
    bool _emitting = false;
    bool _stopActionPending = false;
    std::vector<Ref<Behaviour>> _stopReceivers;  // RunStopAction's, kept between stops
    double _cycleTime = 0.0;                     // seconds into the cycle; negative during the start delay
    double _rateCarry = 0.0;                     // fractional particle owed by the rate
    std::vector<Particle> _particles;
    std::uint32_t _random = 0;
};

}  // namespace Engine
