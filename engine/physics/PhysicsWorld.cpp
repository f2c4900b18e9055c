#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SplitBroadphase.h"

namespace Engine {

using PhysicsMath::FromBt;
using PhysicsMath::ToBt;

namespace {

// Takes `item` out of Bullet's `list` at its recorded `slot`, moving the last one into the gap as
// Bullet's own removal does (so the order stays Bullet's); false when the slot is stale.
template <class T, class Renumber>
bool RemoveAtSlot(btAlignedObjectArray<T*>& list, T* item, int slot, Renumber renumber) {
    if (slot < 0 || slot >= list.size() || list[slot] != item) return false;
    list.removeAtIndex(slot);
    if (slot < list.size()) renumber(list[slot], slot);
    renumber(item, -1);
    return true;
}

// The place Bullet's add just gave `item` at the end of `list`, or -1 when it did not list it.
template <class T>
int LastSlotOf(const btAlignedObjectArray<T*>& list, const T* item) {
    const int last = list.size() - 1;
    return last >= 0 && list[last] == item ? last : -1;
}

}  // namespace

// Bullet's world, opened up to tell the swept contacts of fast bodies from ordinary ones, and
// keeping each moving body's place in its list of them (in the body's second user index) and
// each joint's place in the list of joints (in its user id), so that taking one out needs no
// search through thousands (Bullet's own removal searches, then moves the last one into the gap,
// as this does). A body with no place was never listed: Bullet files bodies without mass
// (kinematic ones) as static.
class PhysicsWorld::Dynamics final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        body->setUserIndex2(LastSlotOf(m_nonStaticRigidBodies, body));
    }
    void removeRigidBody(btRigidBody* body) override {
        const int slot = body->getUserIndex2();
        if (slot >= 0 &&
            !RemoveAtSlot(m_nonStaticRigidBodies, body, slot, [](btRigidBody* b, int i) { b->setUserIndex2(i); })) {
            btDiscreteDynamicsWorld::removeRigidBody(body);
            return;
        }
        btCollisionWorld::removeCollisionObject(body);
    }
    void addConstraint(btTypedConstraint* constraint, bool disableCollisionsBetweenLinkedBodies) override {
        btDiscreteDynamicsWorld::addConstraint(constraint, disableCollisionsBetweenLinkedBodies);
        constraint->setUserConstraintId(LastSlotOf(m_constraints, constraint));
    }
    void removeConstraint(btTypedConstraint* constraint) override {
        if (!RemoveAtSlot(m_constraints, constraint, constraint->getUserConstraintId(),
                          [](btTypedConstraint* c, int i) { c->setUserConstraintId(i); })) {
            btDiscreteDynamicsWorld::removeConstraint(constraint);
            return;
        }
        constraint->getRigidBodyA().removeConstraintRef(constraint);
        constraint->getRigidBodyB().removeConstraintRef(constraint);
    }
    bool IsPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            if (m_predictiveManifolds[i] == manifold) return true;
        }
        return false;
    }
};

// Kinematic bodies are kept in Bullet's "disabled simulation" state: never asleep (they wake
// what they touch) but not active, so that Bullet leaves their broadphase boxes to the engine,
// which moves a box only when the body leaves it (FitKinematicBox). Bullet skips the contacts
// of two inactive objects; a kinematic body counts as active here, as it did before.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        if (!Awake(body0) && !Awake(body1)) return false;
        return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
    }

private:
    static bool Awake(const btCollisionObject* o) {
        return o->isActive() || o->getActivationState() == DISABLE_SIMULATION;
    }
};

// Which overlapping pairs Bullet looks at: the layer matrix (group and mask), then only pairs
// that can matter: a trigger with anything (two triggers only if one has a body), or solids of
// which at least one is a dynamic body. Never two parts of the same body. Two solids that are
// both static or kinematic (most overlaps of an animated crowd) never get here: the broadphase
// keeps them in a tree that is never searched for pairs among itself.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Rigidbody* b0 = PhysicsObjects::BodyOf(o0);
        Rigidbody* b1 = PhysicsObjects::BodyOf(o1);
        if (b0 && b0 == b1) return false;
        bool t0 = PhysicsObjects::IsTrigger(o0), t1 = PhysicsObjects::IsTrigger(o1);
        if (t0 && t1) return b0 || b1;
        if (t0 || t1) return true;
        return PhysicsObjects::IsDynamicBody(o0) || PhysicsObjects::IsDynamicBody(o1);
    }
};

namespace {

// World units a kinematic body's broadphase box reaches beyond the body, so that an animated
// limb moves inside it for several steps before the tree has to file it again (0.5 measured
// best on the crowd benchmark against 0.2 and 1).
constexpr float kKinematicBoxPadding = 0.5f;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

float Volume(const ColliderShape& s) {
    constexpr float kPi = 3.14159265f;
    float sphere = 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return sphere;
        case ColliderShape::Kind::Capsule:
            return sphere + kPi * s.radius * s.radius * 2.0f * s.halfHeight;
    }
    return 0.0f;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime) {
    BulletMemory::UseRecyclingHeap();
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get());
    _pairCache = std::make_unique<PairCache>();
    _broadphase = std::make_unique<SplitBroadphase>(_pairCache.get());
    _pairCache->SetBroadphase(_broadphase.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<Dynamics>(_dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get());
    _filter = std::make_unique<PairFilter>();
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders are moved by hand (and their boxes updated then), so Bullet need not
    // refresh every box each step.
    _dynamics->setForceUpdateAllAabbs(false);
    _simulateHook = _runtime.AddHook(FrameStage::PhysicsSimulate, [this] { Simulate(); });
    _eventsHook = _runtime.AddHook(FrameStage::PhysicsEvents, [this] { _contacts.Dispatch(); });
}

PhysicsWorld::~PhysicsWorld() {
    _runtime.RemoveHook(_simulateHook);
    _runtime.RemoveHook(_eventsHook);
    // The scene is gone before the services: nothing should be left, but never leave Bullet
    // pointing at freed objects.
    RemoveAll(_joints, &PhysicsWorld::RemoveJoint);
    RemoveAll(_colliders, &PhysicsWorld::RemoveCollider);
    RemoveAll(_bodies, &PhysicsWorld::RemoveBody);
}

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().Service<PhysicsWorld>();
}

btCollisionWorld& PhysicsWorld::Bullet() {
    return *_dynamics;
}

template <class T>
void PhysicsWorld::Mark(std::vector<T*>& list, T& item) {
    if (item._dirty) return;
    item._dirty = true;
    list.push_back(&item);
}

// Removing one may run game code (the exits it sends) that disables others or enables it again.
template <class T>
void PhysicsWorld::RemoveAll(ComponentRegistry<T>& members, void (PhysicsWorld::*remove)(T&)) {
    std::vector<T*> left;
    while (!members.empty()) {
        left.clear();
        members.CopyTo(left);
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            if (members.Contains(*it)) (this->*remove)(**it);
        }
    }
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (collider._attachedBody == body) return;
    if (collider._attachedBody) Erase(collider._attachedBody->_attached, &collider);
    collider._attachedBody = body;
    if (body) body->_attached.push_back(&collider);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _bodies.ForEach([gravity](Rigidbody& body) { body.ApplyGravity(gravity); });
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!_matrix.Ignore(layerA, layerB, ignore)) return;
    // Bullet keeps a mask per object and a pair per overlap: re-add everything.
    _colliders.ForEach([this](Collider& c) {
        if (c._objectInWorld) MarkDirty(c);
    });
    _bodies.ForEach([this](Rigidbody& b) { MarkDirty(b); });
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._world = this;
    _colliders.Add(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    _colliders.Remove(&collider);
    if (collider._dirty) Erase(_dirtyColliders, &collider);
    if (collider._edited) Erase(_editedColliders, &collider);
    collider._dirty = collider._edited = false;
    if (collider._shapeOwner) DetachFromBody(collider);
    RemoveOwnObject(collider);
    collider._world = nullptr;
    Attach(collider, nullptr);
    // Last: the exits it sends run game code, which may enable the collider again.
    _contacts.Forget(collider);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    Mark(_dirtyColliders, collider);
}

void PhysicsWorld::NoticeEdit(Collider& collider) {
    if (collider._edited) return;
    collider._edited = true;
    _editedColliders.push_back(&collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body._world = this;
    _bodies.Add(&body);
    _depthsChanged = true;
    MarkDirty(body);
    // Colliders below may have been static or part of a body higher up until now.
    _belowBody.clear();
    body.gameObject()->GetComponentsInChildren(_belowBody);
    for (Collider* c : _belowBody) {
        if (c->_world == this) MarkDirty(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    _bodies.Remove(&body);
    if (body._dirty) Erase(_dirtyBodies, &body);
    body._dirty = false;
    RemoveBodyFromWorld(body);
    SetHost(body, nullptr);
    for (Rigidbody* guest : body._guests) {
        guest->_host = nullptr;
        MarkDirty(*guest);
    }
    body._guests.clear();
    body._parts.clear();
    for (Collider* c : body._colliders) {
        c->_shapeOwner = nullptr;
        MarkDirty(*c);
    }
    body._colliders.clear();
    for (Collider* c : body._attached) {
        c->_attachedBody = nullptr;
        MarkDirty(*c);
    }
    body._attached.clear();
    body._world = nullptr;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
    Mark(_dirtyBodies, body);
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    joint._world = this;
    _joints.Add(&joint);
    MarkDirty(joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
    DropJoint(joint);
    _joints.Remove(&joint);
    if (joint._dirty) Erase(_dirtyJoints, &joint);
    joint._dirty = false;
    joint._world = nullptr;
}

void PhysicsWorld::MarkDirty(CharacterJoint& joint) {
    if (joint._world == this) Mark(_dirtyJoints, joint);
}

// ---- structure ---------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    while (!_dirtyColliders.empty() || !_dirtyBodies.empty() || !_dirtyJoints.empty()) {
        _colliderWork.swap(_dirtyColliders);
        for (Collider* c : _colliderWork) {
            c->_dirty = false;
            Resolve(*c);
        }
        _colliderWork.clear();
        _bodyWork.swap(_dirtyBodies);
        for (Rigidbody* b : _bodyWork) {
            b->_dirty = false;
            RebuildBody(*b);
        }
        // Joints waiting for a body may be buildable now.
        if (!_bodyWork.empty()) {
            _joints.ForEach([this](CharacterJoint& j) {
                if (!j._bodyA) MarkDirty(j);
            });
        }
        _bodyWork.clear();
        _jointWork.swap(_dirtyJoints);
        for (CharacterJoint* j : _jointWork) {
            j->_dirty = false;
            RebuildJoint(*j);
        }
        _jointWork.clear();
    }
}

Rigidbody* PhysicsWorld::FindBody(const Transform* from) const {
    for (const Transform* t = from; t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->_world == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::Resolve(Collider& collider) {
    Rigidbody* body = FindBody(collider.transform());
    Attach(collider, body);
    // A body carrying a trigger rides in no other body's shape and carries none (its trigger
    // must meet its neighbours' colliders, not its own).
    if (body && collider.isTrigger() && (body->_host || !body->_guests.empty())) MarkDirty(*body);
    collider._builtParent = collider.transform()->parent();
    Rigidbody* owner = collider.isTrigger() ? nullptr : body;
    if (collider._shapeOwner && collider._shapeOwner != owner) DetachFromBody(collider);
    if (!owner) {
        BuildOwnObject(collider);
        return;
    }
    RemoveOwnObject(collider);
    if (collider._shapeOwner != owner) {
        owner->_colliders.push_back(&collider);
        collider._shapeOwner = owner;
    }
    MarkDirty(*owner);
}

void PhysicsWorld::DetachFromBody(Collider& collider) {
    Rigidbody* owner = collider._shapeOwner;
    // Out of the world before the shape it holds changes or goes away.
    RemoveBodyFromWorld(*owner);
    if (owner->_host) {
        Unplug(*owner->_host);
        MarkDirty(*owner->_host);
    }
    Erase(owner->_colliders, &collider);
    collider._shapeOwner = nullptr;
    MarkDirty(*owner);
}

void PhysicsWorld::AddObject(btCollisionObject& object, int layer) {
    _dynamics->addCollisionObject(&object, static_cast<int>(1u << layer), static_cast<int>(_matrix.MaskOf(layer)));
}

void PhysicsWorld::BuildOwnObject(Collider& collider) {
    RemoveOwnObject(collider);
    collider.EnsureShape(collider.CurrentShape());
    if (!collider._object) {
        collider._object = std::make_unique<btCollisionObject>();
        PhysicsObjects::TagCollider(*collider._object, collider);
        collider._object->setFriction(PhysicsObjects::kFriction);
    }
    btCollisionObject& object = *collider._object;
    object.setCollisionShape(collider._shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static solids rest like Bullet's static bodies; triggers stay awake so that they are
    // tested against sleeping and static colliders too.
    object.forceActivationState(collider.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    PlaceOwnObject(collider);
    collider._builtLayer = collider.gameObject()->layer();
    AddObject(object, collider._builtLayer);
    collider._objectInWorld = true;
    _ownObjects.Add(&collider);
}

void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    Vector3 p;
    Quaternion r;
    collider.TransformPose(p, r);
    collider._object->setWorldTransform(ToBt(p + r * collider._builtShape.center, r));
    collider._syncedPose = collider.transform()->localToWorldMatrix();
}

void PhysicsWorld::RemoveOwnObject(Collider& collider) {
    if (!collider._objectInWorld) return;
    _dynamics->removeCollisionObject(collider._object.get());
    collider._objectInWorld = false;
    _ownObjects.Remove(&collider);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    while (!body._joints.empty()) DropJoint(*body._joints.back());
    if (!body._inWorld) return;
    _dynamics->removeRigidBody(body._body.get());
    body._inWorld = false;
}

btTransform PhysicsWorld::PartPose(const Collider& part, Vector3 position, Quaternion toBody) {
    Vector3 p;
    Quaternion r;
    part.TransformPose(p, r);
    return ToBt(toBody * (p + r * part._builtShape.center - position), toBody * r);
}

// The shape of a body's solid colliders and its guests': one collider's own shape when it sits
// on the body's object, else a compound about the volume-weighted centre (which becomes the
// centre of mass). A kinematic compound has no tree of its children: they move in place.
btCollisionShape* PhysicsWorld::BuildBodyShape(Rigidbody& body, Vector3 position, Quaternion rotation) {
    body._compound.reset();
    body._partSlots.clear();
    body._centerOfMass = Vector3(0.0f);
    body._parts.assign(body._colliders.begin(), body._colliders.end());
    for (const Rigidbody* guest : body._guests) {
        body._parts.insert(body._parts.end(), guest->_colliders.begin(), guest->_colliders.end());
    }
    for (Collider* c : body._parts) c->EnsureShape(c->CurrentShape());
    if (body._parts.empty()) return &Rigidbody::NoShape();
    if (body._parts.size() == 1 && body._parts[0]->gameObject() == body.gameObject()) {
        body._centerOfMass = body._parts[0]->_builtShape.center;
        return body._parts[0]->_shape.get();
    }
    const Quaternion toBody = glm::inverse(rotation);
    std::vector<btTransform>& parts = _partPoses;
    parts.clear();
    float totalVolume = 0.0f;
    Vector3 weighted(0.0f);
    for (Collider* c : body._parts) {
        c->_bodyRelativePose = body.transform()->worldToLocalMatrix() * c->transform()->localToWorldMatrix();
        if (body._isKinematic) {
            body._partSlots.push_back({c->transform(), c->_builtShape.center, c->transform()->localToWorldMatrix()});
        }
        parts.push_back(PartPose(*c, position, toBody));
        const float v = std::max(Volume(c->_builtShape), 1e-9f);
        totalVolume += v;
        weighted += FromBt(parts.back().getOrigin()) * v;
    }
    body._centerOfMass = weighted / totalVolume;
    auto compound = std::make_unique<btCompoundShape>(!body._isKinematic, static_cast<int>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].setOrigin(parts[i].getOrigin() - ToBt(body._centerOfMass));
        compound->addChildShape(parts[i], body._parts[i]->_shape.get());
    }
    body._compound = std::move(compound);
    return body._compound.get();
}

bool PhysicsWorld::Joinable(const Rigidbody& body) {
    if (!body._isKinematic) return false;
    for (const Collider* c : body._attached) {
        if (c->isTrigger()) return false;
    }
    return true;
}

// The topmost of the unbroken line of joinable bodies on the same layer above `body`.
Rigidbody* PhysicsWorld::ChooseHost(const Rigidbody& body) const {
    if (!Joinable(body) || body._pinned) return nullptr;
    const int layer = body.gameObject()->layer();
    Rigidbody* host = nullptr;
    for (Rigidbody* above = FindBody(body.transform()->parent());
         above && Joinable(*above) && above->gameObject()->layer() == layer;
         above = FindBody(above->transform()->parent())) {
        host = above;
    }
    return host;
}

void PhysicsWorld::SetHost(Rigidbody& body, Rigidbody* host) {
    if (body._host == host) return;
    if (Rigidbody* old = body._host) {
        Erase(old->_guests, &body);
        Unplug(*old);
        MarkDirty(*old);
    }
    body._host = host;
    if (host) {
        host->_guests.push_back(&body);
        MarkDirty(*host);
    }
}

void PhysicsWorld::Unplug(Rigidbody& host) {
    RemoveBodyFromWorld(host);
    host._parts.clear();
}

void PhysicsWorld::MarkBodiesBelow(const Transform& top) {
    for (const Transform* child : top.children()) {
        Rigidbody* body = child->gameObject()->GetComponent<Rigidbody>();
        if (body && body->_world == this) MarkDirty(*body);
        MarkBodiesBelow(*child);
    }
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    RemoveBodyFromWorld(body);
    // A new mode or layer may let the bodies below join a new host, or leave theirs.
    const bool joinable = Joinable(body);
    if (body._isKinematic != body._builtKinematic) body._pinned = false;
    if (body._isKinematic != body._builtKinematic || joinable != body._builtJoinable ||
        body.gameObject()->layer() != body._builtLayer) {
        MarkBodiesBelow(*body.transform());
    }
    body._builtKinematic = body._isKinematic;
    body._builtJoinable = joinable;
    SetHost(body, ChooseHost(body));
    if (body._host) {
        // Its colliders ride in the host's shape; its own guests move up to that host.
        for (Rigidbody* guest : body._guests) MarkDirty(*guest);
        body._compound.reset();
        body._parts.clear();
        body._body->setLinearVelocity(btVector3(0, 0, 0));
        body._body->setAngularVelocity(btVector3(0, 0, 0));
        body._body->forceActivationState(DISABLE_SIMULATION);
        body._syncedPose = body.transform()->localToWorldMatrix();
        body._builtLayer = body.gameObject()->layer();
        if (body._builtParent != body.transform()->parent()) _depthsChanged = true;
        body._builtParent = body.transform()->parent();
        body._boxKnown = false;
        MarkDirty(*body._host);
        return;
    }
    const Vector3 position = body.transform()->position();
    const Quaternion rotation = body.transform()->rotation();
    btCollisionShape* shape = BuildBodyShape(body, position, rotation);

    btRigidBody& rb = *body._body;
    rb.setCollisionShape(shape);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    body.RefreshMass();
    body.ApplyDamping(Time::fixedDeltaTime());
    body.ApplyFactors();
    body.ApplyDetectionMode();
    body.PlaceBody(position, rotation, false);
    body._syncedPose = body.transform()->localToWorldMatrix();
    body._builtLayer = body.gameObject()->layer();
    // A body switching between kinematic and dynamic keeps its place in the write-back order.
    if (body._builtParent != body.transform()->parent()) _depthsChanged = true;
    body._builtParent = body.transform()->parent();
    _dynamics->addRigidBody(&rb, static_cast<int>(1u << body._builtLayer),
                            static_cast<int>(_matrix.MaskOf(body._builtLayer)));
    rb.forceActivationState(body._isKinematic ? DISABLE_SIMULATION : ACTIVE_TAG);
    rb.activate(true);
    body._inWorld = true;
    body._boxKnown = false;
    if (body._isKinematic) FitKinematicBox(body);
}

void PhysicsWorld::FitKinematicBox(Rigidbody& body) {
    btRigidBody& rb = *body._body;
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(rb.getWorldTransform(), lo, hi);
    // Bullet's own margin for contacts about to begin (as its box refresh adds it).
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= margin;
    hi += margin;
    const Vector3 low = FromBt(lo), high = FromBt(hi);
    if (body._boxKnown && glm::all(glm::greaterThanEqual(low, body._boxMin)) &&
        glm::all(glm::lessThanEqual(high, body._boxMax))) {
        return;
    }
    body._boxMin = low - Vector3(kKinematicBoxPadding);
    body._boxMax = high + Vector3(kKinematicBoxPadding);
    body._boxKnown = true;
    _broadphase->setAabb(rb.getBroadphaseHandle(), ToBt(body._boxMin), ToBt(body._boxMax), _dispatcher.get());
}

// ---- joints ------------------------------------------------------------------------------

void PhysicsWorld::DropJoint(CharacterJoint& joint) {
    if (joint._constraint) {
        _dynamics->removeConstraint(joint._constraint.get());
        joint._constraint.reset();
    }
    if (joint._bodyA) Erase(joint._bodyA->_joints, &joint);
    if (joint._bodyB) Erase(joint._bodyB->_joints, &joint);
    joint._bodyA = joint._bodyB = nullptr;
    MarkDirty(joint);
}

void PhysicsWorld::RebuildJoint(CharacterJoint& joint) {
    DropJoint(joint);
    joint._dirty = false;  // DropJoint marks it; this is the rebuild
    Erase(_dirtyJoints, &joint);
    Rigidbody* a = joint.GetComponent<Rigidbody>();
    if (!a || a->_world != this) {
        if (!a && !joint._reported) {
            Debug::LogError("CharacterJoint on '" + joint.name() + "' needs a Rigidbody on its object");
            joint._reported = true;
        }
        return;  // built when its body arrives
    }
    Rigidbody* b = joint.connectedBody();
    auto present = [](const Rigidbody& r) { return r._inWorld || r._host; };
    if (!present(*a) || (b && (b->_world != this || !present(*b)))) return;
    if (b == a) {
        if (!joint._reported) Debug::LogError("CharacterJoint on '" + joint.name() + "' is connected to its own body");
        joint._reported = true;
        return;
    }
    // The solver holds Bullet bodies: a guest at either end of a dynamic body's joint leaves its
    // host, and the joint is built once it has its own object.
    if (a->Dynamic() || (b && b->Dynamic())) {
        bool waits = false;
        for (Rigidbody* end : {a, b}) {
            if (!end || !end->_host) continue;
            end->_pinned = true;
            MarkDirty(*end);
            waits = true;
        }
        if (waits) return;
    }
    if (!joint._restKnown) joint.RecordRest(*a, b);
    joint._bodyA = a;
    joint._bodyB = b;
    a->_joints.push_back(&joint);
    if (b) b->_joints.push_back(&joint);
    // Between bodies that only follow their transforms (an animated rig) the joint has nothing
    // to hold: it stays bound but out of the solver until a body turns dynamic, which rebuilds it.
    if (!a->Dynamic() && (!b || !b->Dynamic())) return;
    btTransform frameA = joint.FrameIn(*a, true);
    btTransform frameB = b ? joint.FrameIn(*b, false) : ToBt(joint._framePositionB, joint._frameRotationB);
    btRigidBody& other = b ? *b->_body : btTypedConstraint::getFixedBody();
    joint._constraint = std::make_unique<btConeTwistConstraint>(*a->_body, other, frameA, frameB);
    joint.ApplyLimits();
    _dynamics->addConstraint(joint._constraint.get(), !joint._enableCollision);
}

// ---- each step ---------------------------------------------------------------------------

// A child collider of a compound body keeps its place in the body's shape until its transform
// moves relative to the body's (within rounding).
bool PhysicsWorld::MovedInBody(const Collider& collider) {
    const Transform* body = collider._shapeOwner->transform();
    if (collider.transform() == body) return false;
    Matrix4x4 relative = body->worldToLocalMatrix() * collider.transform()->localToWorldMatrix();
    for (int column = 0; column < 4; ++column) {
        Vector4 d = glm::abs(relative[column] - collider._bodyRelativePose[column]);
        if (std::max(std::max(d.x, d.y), std::max(d.z, d.w)) > 1e-4f) return true;
    }
    return false;
}

void PhysicsWorld::CheckCollider(Collider& c) {
    if (c._dirty) return;
    if (c.transform()->parent() != c._builtParent) {
        MarkDirty(c);  // a new parent may mean a new body
    } else if (c._objectInWorld) {
        if (c.gameObject()->layer() != c._builtLayer || c.CurrentShape() != c._builtShape) MarkDirty(c);
    } else if (c._shapeOwner && c.CurrentShape() != c._builtShape) {
        MarkDirty(*c._shapeOwner);
    }
}

// A collider's shape, layer and body change only through its own setters or a scale, layer or
// parent changing somewhere: each step looks at the edited ones, and at all of them only after
// such a change. Children of a dynamic compound are looked at each step (moving one rebuilds
// the body); a kinematic body's children move in place (UpdateParts).
void PhysicsWorld::NoticeChanges() {
    const bool sceneChanged = Transform::scaleVersion() != _seenScales || GameObject::layerVersion() != _seenLayers ||
                              Transform::hierarchyOrderVersion() != _seenHierarchy;
    if (sceneChanged) {
        _colliders.ForEach([this](Collider& c) { CheckCollider(c); });
        _seenScales = Transform::scaleVersion();
        _seenLayers = GameObject::layerVersion();
        _seenHierarchy = Transform::hierarchyOrderVersion();
    } else {
        for (Collider* c : _editedColliders) CheckCollider(*c);
    }
    for (Collider* c : _editedColliders) c->_edited = false;
    _editedColliders.clear();
    _bodies.ForEach([this, sceneChanged](Rigidbody& b) {
        if (b._dirty) return;
        if (b._compound && b.Dynamic()) {
            for (const Collider* part : b._parts) {
                if (part->_shapeOwner == &b && MovedInBody(*part)) {
                    MarkDirty(b);
                    return;
                }
            }
        }
        if (!sceneChanged) return;
        if (b.gameObject()->layer() != b._builtLayer) MarkDirty(b);
        if (b.transform()->parent() != b._builtParent) {
            b._builtParent = b.transform()->parent();
            _depthsChanged = true;
            if (b._isKinematic) MarkDirty(b);  // the line of hosts above it may have changed
        }
    });
}

void PhysicsWorld::SyncPoses(bool applyMoves) {
    _ownObjects.ForEach([this](Collider& c) {
        if (c.transform()->localToWorldMatrix() == c._syncedPose) return;
        PlaceOwnObject(c);
        _dynamics->updateSingleAabb(c._object.get());
    });
    _bodies.ForEach([this, applyMoves](Rigidbody& b) {
        if (b._host) {
            // A guest's colliders follow it in its host's shape (UpdateParts below).
            if (applyMoves && (b._hasMovePosition || b._hasMoveRotation)) b.ApplyMove();
            b._preStepVelocity = FromBt(b._host->_body->getLinearVelocity());
            return;
        }
        if (!b._inWorld) return;
        if (applyMoves && (b._hasMovePosition || b._hasMoveRotation)) {
            b.ApplyMove();
            if (b._isKinematic) FitKinematicBox(b);
        } else if (b.transform()->localToWorldMatrix() != b._syncedPose) {
            b.Teleport(applyMoves);
        }
        b._preStepVelocity = FromBt(b._body->getLinearVelocity());
    });
    _bodies.ForEach([this](Rigidbody& b) {
        if (b._inWorld && b._isKinematic && b._compound) UpdateParts(b);
    });
}

void PhysicsWorld::UpdateParts(Rigidbody& body) {
    auto& compound = static_cast<btCompoundShape&>(*body._compound);
    const int count = std::min(compound.getNumChildShapes(), static_cast<int>(body._partSlots.size()));
    const Vector3 position = body.transform()->position();
    const Quaternion toBody = glm::inverse(body.transform()->rotation());
    btCompoundShapeChild* children = compound.getChildList();
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        Rigidbody::PartSlot& slot = body._partSlots[static_cast<std::size_t>(i)];
        const Matrix4x4& pose = slot.transform->localToWorldMatrix();
        if (pose == slot.placed) continue;
        slot.placed = pose;
        const Quaternion r = slot.transform->rotation();
        const Vector3 p = Vector3(pose[3]) + r * slot.centre;
        const btTransform local = ToBt(toBody * (p - position) - body._centerOfMass, toBody * r);
        // Written in place: the compound has no tree to refresh, and a new revision would make
        // Bullet drop the contacts it keeps with the children.
        children[i].m_transform = local;
        moved = true;
    }
    if (!moved) return;
    compound.recalculateLocalAabb();
    FitKinematicBox(body);
}

// Bodies by depth, keeping their order within a depth: a counting sort into a kept buffer (depths
// are small numbers), so re-ordering after a body switches mode allocates nothing.
void PhysicsWorld::UpdateDepths() {
    int deepest = 0;
    _bodies.ForEach([&deepest](Rigidbody& b) {
        b._depth = Depth(b.transform());
        deepest = std::max(deepest, b._depth);
    });
    _depthStarts.assign(static_cast<std::size_t>(deepest) + 2, 0);
    _bodies.ForEach([this](Rigidbody& b) { ++_depthStarts[static_cast<std::size_t>(b._depth) + 1]; });
    for (std::size_t d = 1; d < _depthStarts.size(); ++d) _depthStarts[d] += _depthStarts[d - 1];
    _sortedBodies.resize(_bodies.size());
    _bodies.ForEach([this](Rigidbody& b) { _sortedBodies[_depthStarts[static_cast<std::size_t>(b._depth)]++] = &b; });
    _bodies.Reorder(_sortedBodies);
    _depthsChanged = false;
}

void PhysicsWorld::WriteBack() {
    if (_depthsChanged) UpdateDepths();
    // Parents first: a child's world pose depends on its parent's.
    _bodies.ForEach([](Rigidbody& b) { b._written = b._inWorld && b.Dynamic() && b.WritePose(); });
    // Read back what the transforms now hold, so that rounding is not mistaken for a teleport.
    _bodies.ForEach([](Rigidbody& b) {
        if (b._written) b._syncedPose = b.transform()->localToWorldMatrix();
    });
}

void PhysicsWorld::Simulate() {
    const float step = Time::fixedDeltaTime();
    NoticeChanges();
    Flush();
    if (step != _dampingStep) {
        _bodies.ForEach([step](Rigidbody& b) { b.ApplyDamping(step); });
        _dampingStep = step;
    }
    SyncPoses(true);
    auto start = std::chrono::steady_clock::now();
    _dynamics->stepSimulation(step, 0);
    _bulletMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++_steps;
    WriteBack();
    _contacts.Collect(*_dispatcher, step, [this](const btPersistentManifold* m) { return _dynamics->IsPredictive(m); });
}

void PhysicsWorld::SyncTransforms() {
    NoticeChanges();
    Flush();
    SyncPoses(false);
}

}  // namespace Engine
