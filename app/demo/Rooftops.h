#pragma once
// The ground the demo's crowd walks on: a few buildings of different heights whose roofs (layer
// 8) are joined by ramps, standing on a catch plane (layer 9) that is not walkable. Built once;
// the roof list then answers where figures may stand and go.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Rooftop::Demo {

struct Roof {
    Engine::Vector3 center;  // middle of the top face, world units
    Engine::Vector2 size;    // extent of the top face along x and z, world units

    // Whether `point` lies over the top face (height ignored).
    bool Covers(Engine::Vector3 point) const;
    // A point of the top face at least `inset` world units from its edges, from Engine::Random.
    Engine::Vector3 RandomPoint(float inset) const;
};

struct Rooftops {
    std::vector<Roof> roofs;

    // Index of the roof under `point`, -1 over none.
    int RoofUnder(Engine::Vector3 point) const;
    float lowestTop() const;   // world units
    float highestTop() const;  // world units
};

// Makes the buildings, ramps and catch plane as scene roots with colliders and meshes.
std::shared_ptr<const Rooftops> BuildRooftops();

}  // namespace Rooftop::Demo
