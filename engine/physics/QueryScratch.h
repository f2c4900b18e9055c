#pragma once
// What a ray cast collects before it answers: the candidate hits, kept by the physics world
// between casts so that a cast allocates nothing once warm.

#include "engine/core/Math.h"

namespace Engine {

class Collider;

struct RayCandidate {
    Collider* collider = nullptr;
    float fraction = 0.0f;  // of the ray's length
    Vector3 normal{0.0f};   // world space, not yet of unit length
};

}  // namespace Engine
