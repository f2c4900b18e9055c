#pragma once
// The scaled geometry of one collider: a box, sphere or capsule with its offset from the
// transform, already multiplied by the transform's lossy scale (world units). Comparing two
// of these tells the physics world whether a collider's Bullet shape must be remade.

#include <memory>

#include "engine/core/Math.h"

class btCollisionShape;

namespace Engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};       // offset from the transform origin in its rotated, unscaled frame
    Vector3 halfExtents{0.5f};  // box: half of the size
    float radius = 0.5f;        // sphere and capsule
    float halfHeight = 0.0f;    // capsule: half of the straight part between the caps
    int axis = 1;               // capsule: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;

    // Smallest size Bullet is given, world units: zero or negative sizes fall back to it.
    static constexpr float kMinimumSize = 1e-4f;

    static ColliderShape Box(Vector3 center, Vector3 size, Vector3 scale);
    static ColliderShape Sphere(Vector3 center, float radius, Vector3 scale);
    // `height` is the full length including both caps, as authored.
    static ColliderShape Capsule(Vector3 center, float radius, float height, int axis, Vector3 scale);

    // World-space axis-aligned box of the shape whose transform is at (position, rotation).
    Bounds WorldBounds(Vector3 position, Quaternion rotation) const;
    // Radius of the largest sphere about the centre that fits inside (continuous collision).
    float InscribedRadius() const;
    std::unique_ptr<btCollisionShape> MakeBulletShape() const;
};

}  // namespace Engine
