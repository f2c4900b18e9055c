#pragma once
// The tuning of the combat templates a designer changes, read from content/combat/looks.json: the
// bursts (hit, barrel, crate, muzzle flash, confetti), the gun's colours, the bullet, the barrel
// and the crate, and the flash a prop shows when hit. Every field has the built-in value below as
// its default; a fault names the file and the field and that field keeps its default.
//   { "Effects": { "HitBurst": { "Lifetime": 0.5, "Speed": [2, 6], "Size": [0.2, 0.5],
//                                "Colors": [[1, 0.85, 0.3, 1], [1, 0.35, 0.05, 1]], "Count": 24, "Gravity": 0.5 } },
//     "Barrel": { "Color": [0.8, 0.1, 0.08], "Radius": 0.4, "Height": 1.2, "BarHeight": 1.6 } }

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/effects/ParticleModules.h"

namespace Rooftop::Combat {

// A one-shot burst of particles.
struct BurstLook {
    float lifetime = 0.5f;                 // seconds, the longest a particle lives (the shortest is 60 % of it)
    Engine::FloatRange speed{2.0f, 6.0f};  // world units a second
    Engine::FloatRange size{0.2f, 0.5f};   // world units
    Engine::ColorRange colors;
    int count = 24;        // particles (before the quality's share)
    float gravity = 0.5f;  // share of the world's gravity
};

struct CombatLooks {
    BurstLook hitBurst{0.5f, {2.0f, 6.0f}, {0.2f, 0.5f}, {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.35f, 0.05f, 1.0f}},
                       24,   0.5f};
    BurstLook barrelBurst{0.9f, {4.0f, 11.0f}, {0.4f, 1.1f}, {{1.0f, 0.7f, 0.2f, 1.0f}, {0.9f, 0.2f, 0.05f, 1.0f}},
                          64,   0.3f};
    BurstLook crateBreak{0.8f, {2.0f, 5.0f}, {0.15f, 0.35f}, {{0.70f, 0.50f, 0.28f, 1.0f}, {0.45f, 0.30f, 0.15f, 1.0f}},
                         20,   1.0f};
    BurstLook muzzleFlash{0.08f, {0.6f, 1.8f}, {0.02f, 0.05f}, {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.1f, 1.0f}},
                          8,     0.0f};
    BurstLook confetti{2.5f, {3.0f, 6.5f}, {0.12f, 0.3f}, {{1.0f, 0.25f, 0.4f, 1.0f}, {0.2f, 0.7f, 1.0f, 1.0f}},
                       160,  0.4f};
    Engine::Color gunMetal{0.30f, 0.32f, 0.35f, 1.0f}, gunDark{0.16f, 0.17f, 0.19f, 1.0f},
        gunOlive{0.34f, 0.38f, 0.24f, 1.0f};
    Engine::Color bulletColor{1.0f, 0.78f, 0.25f, 1.0f};
    float bulletScale = 0.3f;  // world units across
    float bulletMass = 0.05f;  // kilograms
    float trailTime = 0.12f;   // seconds
    float trailWidth = 0.2f;   // world units at the bullet
    Engine::Color barrelColor{0.80f, 0.10f, 0.08f, 1.0f};
    float barrelRadius = 0.4f, barrelHeight = 1.2f, barrelBarHeight = 1.6f;  // world units
    Engine::Vector3 barrelShake{0.15f, -0.5f, 0.0f};                         // camera shake impulse
    float barrelShakeTime = 0.45f;                                           // seconds
    Engine::Color crateColor{0.62f, 0.42f, 0.22f, 1.0f};
    float crateBarHeight = 1.0f;  // world units
    float flashTime = 0.2f;       // seconds
    Engine::Color flashColor{1.0f, 1.0f, 1.0f, 0.75f};
};

// The looks of the current content (Resources' "combat/looks"); each fault is added to `faults`
// as "<file>: <JSON path>: <what was expected>" and logged. A missing file is one fault, and
// every look then keeps its default.
CombatLooks LoadCombatLooks(std::vector<std::string>& faults);

}  // namespace Rooftop::Combat
