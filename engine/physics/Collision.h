#pragma once
// What a behaviour is told when one of its colliders starts touching another: the other side
// (collider, its body, object and transform), the first contact points and the speed of impact.
// Seen from the receiver: normals point from the other collider towards the receiver's.

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0.0f};               // world position of the contact
    Vector3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider towards this one
    float separation = 0.0f;           // world units; negative while the two overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Ref<Collider> collider;          // the other collider
    Ref<Rigidbody> rigidbody;        // its body; empty for a collider without one
    Ref<GameObject> gameObject;      // the body's object, or the collider's without a body
    Ref<Transform> transform;        // that object's transform
    Vector3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's, before the impact (units/s)
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    // The i-th contact (0 = the first); the first one for an index out of range.
    const ContactPoint& GetContact(int index) const { return contacts[index >= 0 && index < contactCount ? index : 0]; }
};

}  // namespace Engine
