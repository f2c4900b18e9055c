#pragma once
// The authored settings of a particle system, grouped as effect artists know them: main,
// emission, shape, colour and size over lifetime. Plain values, copied with the component.

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A value drawn uniformly between min and max for each particle (a constant when equal).
struct FloatRange {
    float min = 0.0f, max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float At(float t01) const { return min + (max - min) * t01; }
};

// A colour drawn between two colours for each particle (a constant when equal).
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color value) : min(value), max(value) {}
    ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    Color At(float t01) const { return Color::Lerp(min, max, t01); }
};

enum class ParticleSimulationSpace { Local, World };
// What happens when a playing system has finished (no emission left, no particle alive).
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShapeType { Sphere, Hemisphere, Cone };

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    float startDelay = 0.0f;         // seconds before emission starts
    FloatRange startLifetime{5.0f};  // seconds
    FloatRange startSpeed{5.0f};     // world units per second
    FloatRange startSize{1.0f};      // world units
    ColorRange startColor;
    float gravityModifier = 0.0f;  // multiple of 9.81 world units/s^2 downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays whenever the component becomes enabled
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycles = 1;          // repetitions within a cycle
    float interval = 0.01f;  // seconds between repetitions
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly (in the system's local frame, cone along +Z).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;  // world units
    float angle = 25.0f;  // cone half-angle, degrees
};

// Multiplies the start colour, from `start` at birth to `end` at death.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::White();
    Color end{1.0f, 1.0f, 1.0f, 0.0f};
};

// Multiplies the start size, from `start` at birth to `end` at death.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
};

}  // namespace Engine
