#pragma once
// Small vector helpers: tolerant comparison, plane projections, and a random float in a range
// given as a 2D vector (x = low end, y = high end).

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Quillon::Common::Extensions {

class Vector2Extension {
public:
    // Uniform float between range.x and range.y, both included.
    static float RandomInRange(Engine::Vector2 range) { return Engine::Random::Range(range.x, range.y); }
    // Every component differs by at most sigma.
    static bool ApproxEq(Engine::Vector2 a, Engine::Vector2 b, float sigma) {
        return std::abs(a.x - b.x) <= sigma && std::abs(a.y - b.y) <= sigma;
    }
};

class Vector3Extension {
public:
    static bool ApproxEq(Engine::Vector3 a, Engine::Vector3 b, float sigma) {
        return std::abs(a.x - b.x) <= sigma && std::abs(a.y - b.y) <= sigma && std::abs(a.z - b.z) <= sigma;
    }
    static Engine::Vector2 GetXZ(Engine::Vector3 v) { return {v.x, v.z}; }
    static Engine::Vector3 GetX0Z(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
    static Engine::Vector3 GetXY0(Engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
};

}  // namespace Quillon::Common::Extensions
