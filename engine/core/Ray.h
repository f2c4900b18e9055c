#pragma once
// A half-line in world units: an origin and a unit direction (normalised on construction).
// Cameras make them from screen points; physics casts them.

#include "engine/core/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from) {
        float length = glm::length(towards);
        direction = length > 0.0f ? towards / length : Vector3(0.0f, 0.0f, 1.0f);
    }
    // The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
