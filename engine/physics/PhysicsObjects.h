#pragma once
// How Bullet's collision objects lead back to the engine: each carries a tag (its user index)
// and the collider or body it stands for (its user pointer). A body's object stands for all of
// its solid colliders; contacts and ray hits name the child collider by its index in the shape.

#include "engine/core/Math.h"

class btCollisionObject;

namespace Engine {

class Collider;
class Rigidbody;

struct PhysicsObjects {
    enum Tag : int { kUntagged = 0, kCollider = 1, kBody = 2 };
    // Friction coefficient of every collider.
    static constexpr float kFriction = 0.6f;

    static void TagCollider(btCollisionObject& object, Collider& collider);
    static void TagBody(btCollisionObject& object, Rigidbody& body);

    // The collider of a contact or hit: the object's own, or the body's child `childIndex`.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // The body the object moves with: the body itself, or a collider's attached body.
    static Rigidbody* BodyOf(const btCollisionObject* object);
    // The collider standing alone behind an object (static colliders and triggers).
    static Collider* OwnCollider(const btCollisionObject* object);
    static bool IsTrigger(const btCollisionObject* object);
    static bool IsDynamicBody(const btCollisionObject* object);
    // Velocity of the collider's body before the last step (zero without a body).
    static Vector3 PreStepVelocity(const Collider& collider);
};

}  // namespace Engine
