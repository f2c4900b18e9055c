/*
 * Links a collider to the physics world: enabling adds it, while disabling or destruction removes
 * it if a world still holds it. Changes are only reported to the world, through MarkDirty for the
 * trigger flag and NoticeEdit for geometry. The bounds are computed from the transform on each
 * call, so they need no world.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() : Behaviour(DrivenBySystem{}) {}

Collider::Collider(const Collider& other) : Behaviour(other), _isTrigger(other._isTrigger), _center(other._center) {}

Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_world) _world->MarkDirty(*this);
}

void Collider::Edited() {
    if (_world) _world->NoticeEdit(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The cached body is trusted only while no resolve is pending.
    if (_world && !_dirty) return _attachedBody;
    // Not resolved yet (or out of the world): the nearest body up the hierarchy.
    return GetComponentInParent<Rigidbody>(true);
}

ColliderShape Collider::CurrentShape() const {
    return ScaledShape(transform()->lossyScale());
}

void Collider::TransformPose(Vector3& position, Quaternion& rotation) const {
    position = transform()->position();
    rotation = transform()->rotation();
}

Bounds Collider::bounds() const {
    Vector3 p;
    Quaternion r;
    TransformPose(p, r);
    return CurrentShape().WorldBounds(p, r);
}

bool Collider::EnsureShape(const ColliderShape& shape) {
    // Equal geometry keeps the existing Bullet shape. Otherwise the assignment below destroys the
    // old one, so a raw pointer to it is dead once this returns true.
    if (_shape && shape == _builtShape) return false;
    _shape = shape.MakeBulletShape();
    _builtShape = shape;
    return true;
}

}  // namespace Engine
