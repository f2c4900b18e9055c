/*
 * Writes and reads the tag and pointer that tie a Bullet object to its collider or body. The tag
 * decides which type the untyped pointer is cast to, so both must be set together, and the lookups
 * check the tag before they cast.
 */
#include "engine/physics/PhysicsObjects.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void PhysicsObjects::TagCollider(btCollisionObject& object, Collider& collider) {
    object.setUserIndex(kCollider);
    object.setUserPointer(&collider);
}

void PhysicsObjects::TagBody(btCollisionObject& object, Rigidbody& body) {
    object.setUserIndex(kBody);
    object.setUserPointer(&body);
}

Collider* PhysicsObjects::OwnCollider(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kCollider) return nullptr;
    return static_cast<Collider*>(object->getUserPointer());
}

// The child index matters for a body's object alone; a lone collider is returned whatever the
// index.
Collider* PhysicsObjects::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBody)
        return static_cast<Rigidbody*>(object->getUserPointer())->ColliderAt(childIndex);
    return OwnCollider(object);
}

Rigidbody* PhysicsObjects::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBody) return static_cast<Rigidbody*>(object->getUserPointer());
    Collider* own = OwnCollider(object);
    return own ? own->_attachedBody : nullptr;
}

// A body's object is never a trigger, since OwnCollider answers null for it.
bool PhysicsObjects::IsTrigger(const btCollisionObject* object) {
    Collider* own = OwnCollider(object);
    return own && own->isTrigger();
}

bool PhysicsObjects::IsDynamicBody(const btCollisionObject* object) {
    return object && object->getUserIndex() == kBody && static_cast<Rigidbody*>(object->getUserPointer())->Dynamic();
}

// Reads the velocity stored on the body, not Bullet's current one, which the step has changed.
Vector3 PhysicsObjects::PreStepVelocity(const Collider& collider) {
    return collider._attachedBody ? collider._attachedBody->_preStepVelocity : Vector3(0.0f);
}

}  // namespace Engine
