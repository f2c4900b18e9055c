/*
 * Simulates one particle system on the CPU. Play starts the cycle clock; each Simulate call then
 * ages the living particles, emits those due in the step and calls Finish once emission is over
 * and none are left. Finish only raises a flag, and RunStopAction acts on it later, outside the
 * stepping. Particles can be born part way through a step, so emission passes each one its age and
 * EmitOne moves it ahead by that much.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/IntegerConversion.h"
#include "engine/core/ClockDue.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/effects/EffectsSystem.h"
#include "engine/render/QualitySettings.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;          // world units / s^2
constexpr float kMinimumDuration = 0.05f;  // seconds: a shorter cycle would loop without end

// The low bit is set because a xorshift generator seeded with zero would return zero forever.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 747796405u + 2891336453u;
    return counter | 1u;
}

}  // namespace

// Copies the authored settings only; particles, play state and cycle clock are not carried over,
// so a clone does not continue the original's run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      material(other.material),
      randomSeed(other.randomSeed) {}

void ParticleSystem::OnEnable() {
    JoinService<EffectsSystem>(this);
    // The seed is set again on each enable, so a nonzero randomSeed replays the same random
    // sequence every time.
    _random = randomSeed != 0 ? randomSeed : NextSeed();
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    LeaveService<EffectsSystem>(this);
    _particles.clear();
    _state = State::Stopped;
    _emitting = false;
    // Drops an action not yet run, so RunStopAction does nothing for a system disabled in the
    // meantime.
    _stopActionPending = false;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // The active systems of this object and below, in hierarchy order, visited in place: playing a
    // pooled effect or a muzzle flash every shot must not allocate a list.
    struct Walk {
        // An inactive object ends the walk for its whole subtree. The component and child lists
        // are iterated directly, so the callback must not add or remove entries in them.
        static void Visit(GameObject* go, F& f) {
            if (!go->activeInHierarchy()) return;
            for (const auto& component : go->components()) {
                if (auto* ps = dynamic_cast<ParticleSystem*>(component.get())) f(*ps);
            }
            for (Transform* child : go->transform()->children()) Visit(child->gameObject(), f);
        }
    };
    Walk::Visit(gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (!ps.isActiveAndEnabled()) return;
        // Resuming keeps the clock, the carry and the particles; only a fresh start resets the
        // first two.
        if (ps._state == State::Paused) {
            ps._state = State::Playing;
            return;
        }
        if (ps.isEmitting()) return;
        ps._state = State::Playing;
        ps._emitting = true;
        if (ps._particles.capacity() == 0) ps._particles.reserve(ps.ExpectedPeak());
        // Negative cycle time is the start delay: a delay of 0.5 starts the clock at -0.5, and
        // emission begins at 0.
        ps._cycleTime = -std::max(0.0f, ps.main.startDelay);
        ps._rateCarry = 0.0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        if (ps._state == State::Stopped) return;
        ps._emitting = false;
        // Simulate skips paused systems, so the remaining particles could not die out and the
        // system would never finish.
        if (ps._state == State::Paused) ps._state = State::Playing;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps._particles.clear();
        if (ps._particles.empty()) ps.Finish();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps._state == State::Playing) ps._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& ps) { return ps._state != State::Stopped || !ps._particles.empty(); };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) {
        if (alive(*ps)) return true;
    }
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(0.0f);
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and separate from the game's random source so effects never change
    // the outcome of play.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a float
    // holds exactly.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::cycleLength() const {
    return std::max(kMinimumDuration, main.duration);
}

// Estimates how many particles live at once, to reserve memory up front; it is not a limit.
// Looping with rate 10, duration 5 and lifetime 5 gives 50 per cycle and 2 cycles alive, so 100,
// capped by the budget.
std::size_t ParticleSystem::ExpectedPeak() const {
    const int budget = QualitySettings::ParticleBudget(main.maxParticles);
    if (!emission.enabled) return 0;
    double perCycle = std::max(0.0f, emission.rateOverTime) * cycleLength();
    for (const ParticleBurst& b : emission.bursts) perCycle += std::max(0, b.count) * std::max(1, b.cycles);
    // Particles outliving their cycle overlap the next ones'.
    const double cyclesAlive =
        main.looping ? std::ceil(std::max(0.0f, main.startLifetime.max) / cycleLength()) + 1.0 : 1.0;
    return static_cast<std::size_t>(std::min(static_cast<double>(budget), std::ceil(perCycle * cyclesAlive)));
}

Vector3 ParticleSystem::GravityInSimulationSpace() const {
    Vector3 g(0.0f, -kGravity * main.gravityModifier, 0.0f);
    if (main.simulationSpace == ParticleSimulationSpace::World) return g;
    // Local particles turn with the object, so gravity is turned the opposite way to keep pulling
    // down in the world.
    return glm::inverse(transform()->rotation()) * g;
}

// `age` is how long before the end of the current step the particle was born. When the budget is
// full, nothing is emitted.
void ParticleSystem::EmitOne(double age) {
    if (static_cast<int>(_particles.size()) >= QualitySettings::ParticleBudget(main.maxParticles)) return;
    Particle p;
    // With a fixed seed, the order and number of NextRandom calls decide the result, so adding or
    // moving one changes existing effects.
    p.lifetime = main.startLifetime.At(NextRandom());
    if (ClockReached(age, p.lifetime)) return;  // born and dead within the same step
    float speed = main.startSpeed.At(NextRandom());
    p.size = main.startSize.At(NextRandom());
    p.color = main.startColor.At(NextRandom());

    Vector3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        // A uniform height and a uniform angle spread the points evenly over the sphere's surface.
        float u = NextRandom() * 2.0f - 1.0f;
        float phi = NextRandom() * 6.2831853f;
        float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
        Vector3 onSphere(s * std::cos(phi), s * std::sin(phi), u);
        switch (shape.shapeType) {
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                if (shape.shapeType == ParticleShapeType::Hemisphere) onSphere.z = std::fabs(onSphere.z);
                direction = onSphere;
                // The cube root fills the volume evenly; without it, particles would crowd the
                // centre. A draw of 0.125 lands at half the radius.
                position = onSphere * shape.radius * std::cbrt(NextRandom());
                break;
            }
            case ParticleShapeType::Cone: {
                // The square root does the same for the disc's area: a draw of 0.25 gives 0.5.
                float r = std::sqrt(NextRandom());
                float a = NextRandom() * 6.2831853f;
                Vector2 disc(r * std::cos(a), r * std::sin(a));
                position = Vector3(disc * std::max(0.0f, shape.radius), 0.0f);
                // Directions lean outwards with distance from the axis, reaching the full angle at
                // the rim. The clamp stays below 90 degrees, where the tangent has no finite
                // value.
                float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Math::Deg2Rad);
                direction = glm::normalize(Vector3(disc * spread, 1.0f));
                break;
            }
        }
    }
    p.velocity = direction * speed;
    p.position = position;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(position);
        p.velocity = t->rotation() * p.velocity;
    }
    // Catch up on the part of the step after the particle's birth.
    const Vector3 g = GravityInSimulationSpace();
    const float since = static_cast<float>(age);
    // The position comes first because it needs the velocity at birth, before gravity is added.
    p.position += p.velocity * since + 0.5f * g * since * since;
    p.velocity += g * since;
    p.age = age;
    _particles.push_back(p);
}

void ParticleSystem::AgeParticles(double seconds) {
    if (_particles.empty()) return;
    Vector3 g = GravityInSimulationSpace();
    const float dt = static_cast<float>(seconds);
    // Survivors are moved down over the dead in one pass, which keeps their order and needs no
    // second list.
    std::size_t kept = 0;
    for (Particle& p : _particles) {
        p.age += seconds;
        if (ClockReached(p.age, p.lifetime)) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        _particles[kept++] = p;
    }
    _particles.resize(kept);
}

// The window includes `from` but not `to`, so a burst on the boundary of two steps fires once.
// Time 1, 3 cycles and interval 0.5 give bursts at 1, 1.5 and 2; those at or past the cycle length
// do not fire.
void ParticleSystem::EmitBursts(double from, double to, double now) {
    for (const ParticleBurst& b : emission.bursts) {
        for (int cycle = 0; cycle < std::max(1, b.cycles); ++cycle) {
            double at = static_cast<double>(b.time) + cycle * static_cast<double>(std::max(0.0f, b.interval));
            if (at < from || at >= to) continue;
            for (int i = 0; i < b.count; ++i) EmitOne(now - at);
        }
    }
}

double ParticleSystem::EmitForInterval(double from, double to) {
    const double length = cycleLength();
    double t = from;
    while (t < to) {
        if (t < 0.0) {  // start delay
            t = std::min(0.0, to);
            continue;
        }
        double end = ClockReached(to, length) ? length : to;
        if (emission.enabled) {
            double rate = std::max(0.0f, emission.rateOverTime);
            if (rate > 0.0) {
                // Fractions carry over between steps. With carry 0.4, rate 10 and 0.25 seconds,
                // 2.9 are owed: two are born at 0.06 and 0.16 seconds, and 0.9 is carried on.
                double owed = _rateCarry + rate * (end - t);
                int count = SaturatingInteger<int>(std::floor(owed));
                // The k-th particle is born where the running count crosses k.
                for (int k = 1; k <= count; ++k) {
                    double born = t + (k - _rateCarry) / rate;
                    // Measured to the end of the whole step, not of the cycle, so particles born
                    // before a wrap get their full age.
                    EmitOne(to - born);
                }
                _rateCarry = owed - count;
            }
            EmitBursts(t, end, to);
        }
        if (end < length) return end;
        if (!main.looping) {
            _emitting = false;
            return length;
        }
        // Next cycle: the remaining time continues from its start.
        to = std::max(0.0, to - length);
        t = 0.0;
    }
    return to;
}

void ParticleSystem::Simulate(double deltaSeconds) {
    if (_state == State::Paused) return;
    const double dt = std::max(0.0, deltaSeconds * main.simulationSpeed);
    // Ageing runs before emission because EmitOne already brings new particles up to the end of
    // the step; the other order would count that time twice.
    AgeParticles(dt);
    if (_state == State::Playing && _emitting) _cycleTime = EmitForInterval(_cycleTime, _cycleTime + dt);
    if (_state == State::Playing && !_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    _state = State::Stopped;
    _emitting = false;
    if (main.stopAction != ParticleStopAction::None) _stopActionPending = true;
}

void ParticleSystem::RunStopAction() {
    if (!_stopActionPending) return;
    // Cleared before the action runs, so a stop that the action itself causes can raise the flag
    // again for a later step.
    _stopActionPending = false;
    GameObject* go = gameObject();
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            go->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(go);
            break;
        case ParticleStopAction::Callback: {
            // A receiver may change the object's components; call those present now, while alive.
            // The list is kept between stops (no allocation once warm).
            std::vector<Ref<Behaviour>>& receivers = _stopReceivers;
            receivers.clear();
            for (const auto& c : go->components()) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
            }
            for (std::size_t i = 0; i < receivers.size(); ++i) {
                if (Behaviour* b = receivers[i].Get(); b && b->isActiveAndEnabled()) b->OnParticleSystemStopped();
            }
            receivers.clear();
            break;
        }
    }
}

}  // namespace Engine
