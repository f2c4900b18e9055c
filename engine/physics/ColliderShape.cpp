/*
 * Computes scaled box, sphere and capsule geometry as plain values, and from them world bounds and
 * Bullet shapes. The factories apply the scale once, to the centre as well as the lengths, so the
 * later methods deal only with position and rotation.
 */
#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"

namespace Engine {
namespace {

// Drops the sign of negative or mirrored lengths and keeps flat ones from reaching zero.
float Size(float v) {
    return std::max(std::fabs(v), ColliderShape::kMinimumSize);
}
float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

ColliderShape ColliderShape::Box(Vector3 center, Vector3 size, Vector3 scale) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center * scale;
    Vector3 scaled = size * scale;
    // The minimum applies to the full edge, before halving.
    s.halfExtents = Vector3(Size(scaled.x), Size(scaled.y), Size(scaled.z)) * 0.5f;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius, Vector3 scale) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center * scale;
    // A sphere cannot stretch, so the largest scale axis wins: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    s.radius = Size(radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z));
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 center, float radius, float height, int axis, Vector3 scale) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.center = center * scale;
    s.axis = std::clamp(axis, 0, 2);
    float along = std::fabs(scale[s.axis]);
    // The remainder picks the two axes other than the capsule's own: for axis 1 they are 2 and 0.
    float across = MaxAbs(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
    // With radius 0.5, height 2 and unit scale, the half height below is 1 - 0.5 = 0.5, the
    // straight part without caps.
    s.radius = Size(radius * across);
    // A capsule shorter than its two caps is a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height) * along * 0.5f - s.radius);
    return s;
}

Bounds ColliderShape::WorldBounds(Vector3 position, Quaternion rotation) const {
    Vector3 worldCenter = position + rotation * center;
    Vector3 extents(radius);
    if (kind == Kind::Box) {
        glm::mat3 r = glm::mat3_cast(rotation);
        // Each world extent sums the box's half edges weighted by the absolute rotation terms, r
        // being indexed column first. A box with half extents of 1 turned 45 degrees about z
        // reaches about 1.41 along x and y.
        for (int row = 0; row < 3; ++row) {
            extents[row] = std::fabs(r[0][row]) * halfExtents.x + std::fabs(r[1][row]) * halfExtents.y +
                           std::fabs(r[2][row]) * halfExtents.z;
        }
    } else if (kind == Kind::Capsule) {
        // The capsule is a segment thickened by its radius: the rotated segment end, made
        // absolute, is added to the radius already in `extents`.
        Vector3 local(0.0f);
        local[axis] = halfHeight;
        extents += glm::abs(rotation * local);
    }
    return Bounds(worldCenter, extents * 2.0f);
}

float ColliderShape::InscribedRadius() const {
    if (kind == Kind::Box) return std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
    return radius;
}

std::unique_ptr<btCollisionShape> ColliderShape::MakeBulletShape() const {
    // The allocator has to be in place before the first Bullet object is made.
    BulletMemory::UseRecyclingHeap();
    switch (kind) {
        case Kind::Box:
            return std::make_unique<btBoxShape>(PhysicsMath::ToBt(halfExtents));
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(radius);
        case Kind::Capsule:
            // Bullet's capsule takes the length between the cap centres, hence twice the half
            // height and not the full height.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, halfHeight * 2.0f);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, halfHeight * 2.0f);
            return std::make_unique<btCapsuleShape>(radius, halfHeight * 2.0f);
    }
    return nullptr;
}

}  // namespace Engine
