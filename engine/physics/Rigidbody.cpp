/*
 * Couples each component to a btRigidBody that it owns from construction on, before any world
 * knows it. Setters store an authored value and push it into that body at once, except a kinematic
 * switch, which marks the body for a rebuild by the physics world. Poses pass both ways: the
 * transform is the source for teleports and requested moves, and Bullet's pose is the source for
 * the write-back, with _syncedPose telling the two directions apart. Force methods bring pending
 * world changes in first, because mass, inertia and centre of mass depend on them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using PhysicsMath::FromBt;
using PhysicsMath::ToBt;

namespace {

// Below these speeds (units/s, radians/s) for two seconds a body falls asleep.
constexpr float kSleepLinearSpeed = 0.4f;
constexpr float kSleepAngularSpeed = 0.5f;

// Bullet multiplies motion on each axis by this factor, so 0 freezes the axis and 1 leaves it
// free.
float Axis(unsigned constraints, unsigned flag) {
    return (constraints & flag) ? 0.0f : 1.0f;
}

// Bullet shrinks velocity by (1 - damping)^dt; drag shrinks it by 1 / (1 + dt × drag) a step.
float BulletDamping(float drag, float stepSeconds) {
    // Solving (1 - damping)^dt = 1 / (1 + dt × drag) for the damping gives the formula below. With
    // drag 1 and a step of 0.02 s, 1.02^-50 is about 0.37, so the damping is about 0.63, and
    // 0.37^0.02 shrinks velocity by 1 / 1.02 again. The result holds for that step length only.
    // The early return also keeps a zero step out of the division.
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f + stepSeconds * drag, -1.0f / stepSeconds);
}

}  // namespace

Rigidbody::Rigidbody() {
    MakeBody();
}

// The runtime members keep their defaults, so a copy starts outside any world, with no colliders
// and with a Bullet body of its own.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _constraints(other._constraints),
      _detectionMode(other._detectionMode) {
    MakeBody();
}

void Rigidbody::MakeBody() {
    BulletMemory::UseRecyclingHeap();
    // The null motion state means Bullet never moves the transform by itself; PlaceBody and
    // WritePose carry poses across.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, &NoShape(), btVector3(0, 0, 0));
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    info.m_friction = PhysicsObjects::kFriction;
    _body = std::make_unique<btRigidBody>(info);
    // Without this flag Bullet would put the world's gravity on the body when it is added,
    // overriding what ApplyGravity chose for useGravity.
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    PhysicsObjects::TagBody(*_body, *this);
}

// The address of this one instance serves as a marker: RefreshMass compares against it to
// recognise a body without solid colliders.
btCollisionShape& Rigidbody::NoShape() {
    static btEmptyShape shape;
    return shape;
}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

Vector3 Rigidbody::WorldGravity() const {
    return _world ? _world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Rigidbody::Flush() const {
    if (_world) _world->Flush();
}

// ---- authored ----------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; infinity needs the separate
    // test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Debug::LogError("Rigidbody on '" + name() + "': mass must be a positive number of kilograms, got " +
                        std::to_string(mass) + "; kept " + std::to_string(_mass));
        return;
    }
    _mass = mass;
    RefreshMass();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    // Damping depends on the step length, which is read only while a Runtime exists; otherwise
    // just the field changes.
    if (Runtime::HasCurrent()) ApplyDamping(Time::fixedDeltaTime());
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (Runtime::HasCurrent()) ApplyDamping(Time::fixedDeltaTime());
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyGravity(WorldGravity());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    // Mass, flags and the pairs Bullet keeps all change: the body is built again.
    if (_world) _world->MarkDirty(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    _constraints = constraints;
    ApplyFactors();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _detectionMode = mode;
    ApplyDetectionMode();
}

void Rigidbody::RefreshMass() {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = _body->getCollisionShape();
    if (!Dynamic()) {
        // Kinematic bodies have infinite mass for Bullet.
    } else if (shape == &NoShape()) {
        // A cube of side 1 has inertia m × (1 + 1) / 12 = m / 6 about each axis, so a mass of 6
        // gives 1. The empty shape cannot supply an inertia itself.
        inertia.setValue(_mass / 6.0f, _mass / 6.0f, _mass / 6.0f);  // as a unit cube
    } else {
        shape->calculateLocalInertia(_mass, inertia);
    }
    _body->setMassProps(Dynamic() ? _mass : 0.0f, inertia);
    _body->updateInertiaTensor();
    // Bullet's gravity force is worked out from the mass.
    ApplyGravity(WorldGravity());
}

void Rigidbody::ApplyDamping(float stepSeconds) {
    _body->setDamping(BulletDamping(_drag, stepSeconds), BulletDamping(_angularDrag, stepSeconds));
}

void Rigidbody::ApplyFactors() {
    unsigned c = _constraints;
    using RC = RigidbodyConstraints;
    _body->setLinearFactor(
        btVector3(Axis(c, RC::FreezePositionX), Axis(c, RC::FreezePositionY), Axis(c, RC::FreezePositionZ)));
    _body->setAngularFactor(
        btVector3(Axis(c, RC::FreezeRotationX), Axis(c, RC::FreezeRotationY), Axis(c, RC::FreezeRotationZ)));
}

void Rigidbody::ApplyGravity(Vector3 worldGravity) {
    _body->setGravity(_useGravity && Dynamic() ? ToBt(worldGravity) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyDetectionMode() {
    // Bullet sweeps only convex shapes: a body of one collider on its own object.
    bool sweep = _detectionMode == CollisionDetectionMode::Continuous && _colliders.size() == 1 && !_compound;
    // A radius of 0 turns Bullet's sweep off. Otherwise the sweep starts once a step's motion
    // exceeds the inscribed radius: with 0.1, a body moving 0.3 in a step is swept and one moving
    // 0.05 is not.
    float radius = sweep ? _colliders[0]->_builtShape.InscribedRadius() : 0.0f;
    _body->setCcdMotionThreshold(radius);
    _body->setCcdSweptSphereRadius(radius);
}

// ---- pose --------------------------------------------------------------------------------

Collider* Rigidbody::ColliderAt(int childIndex) const {
    // An index outside the parts, such as -1, falls back to the first part; only a body without
    // parts answers null.
    if (_parts.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(_parts.size())) return _parts[childIndex];
    return _parts[0];
}

void Rigidbody::PlaceBody(Vector3 position, Quaternion rotation, bool asMotion) {
    // Bullet's origin is the centre of mass, not the transform's origin. With position (1, 0, 0),
    // no rotation and a centre of mass at (0, 0.5, 0), Bullet gets (1, 0.5, 0); ReadPose subtracts
    // the same offset, so the two must change together.
    btTransform pose = ToBt(position + rotation * _centerOfMass, rotation);
    _body->setWorldTransform(pose);
    // On a jump the start pose moves along, so that the distance is not taken for motion.
    if (!asMotion) _body->setInterpolationWorldTransform(pose);
}

void Rigidbody::ReadTransform(Vector3& position, Quaternion& rotation) const {
    position = transform()->position();
    rotation = transform()->rotation();
}

void Rigidbody::ReadPose(Vector3& position, Quaternion& rotation) const {
    if (!_inWorld) {
        ReadTransform(position, rotation);
        return;
    }
    const btTransform& pose = _body->getWorldTransform();
    rotation = FromBt(pose.getRotation());
    position = FromBt(pose.getOrigin()) - rotation * _centerOfMass;
}

void Rigidbody::Teleport(bool stepFollows) {
    Vector3 position;
    Quaternion rotation;
    ReadTransform(position, rotation);
    PlaceBody(position, rotation, false);
    // Recording the matrix marks this pose as agreed, so it does not look like another change made
    // by code.
    _syncedPose = transform()->localToWorldMatrix();
    if (Dynamic()) _body->activate(true);
    if (!_inWorld) return;
    // The broadphase box follows at once, for queries before the next step. Kinematic boxes are
    // the engine's to keep; a step refreshes the boxes of dynamic bodies itself.
    if (_isKinematic) {
        _world->FitKinematicBox(*this);
    } else if (!stepFollows) {
        _world->Bullet().updateSingleAabb(_body.get());
    }
}

void Rigidbody::ApplyMove() {
    Vector3 p;
    Quaternion r;
    // The current pose fills in whichever half was not requested, so MovePosition alone keeps the
    // rotation.
    ReadPose(p, r);
    if (_hasMovePosition) p = _movePosition;
    if (_hasMoveRotation) r = _moveRotation;
    _hasMovePosition = _hasMoveRotation = false;
    transform()->SetPositionAndRotation(p, r);
    // The pose is read back so that Bullet receives what the transform really holds after
    // conversion through its parents.
    ReadTransform(p, r);
    PlaceBody(p, r, _isKinematic);
    _syncedPose = transform()->localToWorldMatrix();
    if (Dynamic()) _body->activate(true);
}

// An active body answers true even when its pose is unchanged. _syncedPose is only read here, not
// updated.
bool Rigidbody::WritePose() {
    // A sleeping body did not move in the step; only a parent's write-back can have carried
    // its transform away.
    if (!_body->isActive() && transform()->localToWorldMatrix() == _syncedPose) return false;
    Vector3 p;
    Quaternion r;
    ReadPose(p, r);
    transform()->SetPositionAndRotation(p, r);
    return true;
}

Vector3 Rigidbody::position() const {
    Vector3 p;
    Quaternion r;
    ReadPose(p, r);
    return p;
}

Quaternion Rigidbody::rotation() const {
    Vector3 p;
    Quaternion r;
    ReadPose(p, r);
    return r;
}

void Rigidbody::SetPosition(Vector3 position) {
    // The transform goes first because Teleport takes its pose from there. Outside the world this
    // is the whole effect.
    transform()->SetPosition(position);
    if (_inWorld) Teleport(false);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    transform()->SetRotation(rotation);
    if (_inWorld) Teleport(false);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only stored until ApplyMove uses it and clears the flag; a later call before then replaces
    // the earlier one.
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The flush may move the centre of mass or put the body into the world, so it comes before the
    // test of _inWorld.
    Flush();
    if (_inWorld) return FromBt(_body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * _centerOfMass;
}

// ---- velocities and forces ---------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    _body->setLinearVelocity(ToBt(velocity));
    // A zero velocity is stored but does not wake a sleeping body.
    if (velocity != Vector3(0.0f) && Dynamic()) _body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _body->setAngularVelocity(ToBt(velocity));
    if (velocity != Vector3(0.0f) && Dynamic()) _body->activate(true);
}

void Rigidbody::Push(Vector3 amount, ForceMode mode) {
    Flush();  // a body just made dynamic still has the infinite mass of a kinematic one until then
    btVector3 v = ToBt(amount);
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so the mass-free modes multiply by it first. For mass 2,
            // a velocity change of 3 becomes an impulse of 6 and adds 3 units/s.
            _body->applyCentralForce(v * _mass);
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            _body->applyCentralImpulse(v * _mass);
            break;
    }
    _body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Dynamic()) Push(force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (!Dynamic()) return;
    // Bullet wants the arm from the centre of mass, not a world point. worldCenterOfMass also
    // flushes, so the mass and inertia are current before the force is applied.
    btVector3 arm = ToBt(worldPosition - worldCenterOfMass());
    btVector3 v = ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * _mass : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _body->applyForce(v, arm);
    } else {
        _body->applyImpulse(v, arm);
    }
    _body->activate(true);
}

float Rigidbody::ExplosionFalloff(float distance, float radius) {
    // Tested first, as radius 0 means unlimited reach and would otherwise divide by zero. With
    // radius 4, distance 1 gives 0.75 and distance 4 gives 0.
    if (radius <= 0.0f) return 1.0f;
    if (distance >= radius) return 0.0f;
    return 1.0f - distance / radius;
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!Dynamic()) return;
    Vector3 com = worldCenterOfMass();
    float falloff = ExplosionFalloff(glm::distance(com, centre), radius);
    if (falloff <= 0.0f) return;
    // Only the direction uses the lowered centre; the falloff above keeps the real distance. For a
    // centre at the origin, a modifier of 2 and a centre of mass at (2, 0, 0), the push points
    // along (2, 2, 0), while the distance stays 2.
    Vector3 away = com - (centre - Vector3(0.0f, upwardsModifier, 0.0f));
    float length = glm::length(away);
    Vector3 direction = length > 1e-6f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
    Push(direction * (force * falloff), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Dynamic()) return;
    Flush();  // the inertia comes from the colliders
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-free modes: scale by the inertia about the torque's axis.
        btVector3 inverse = _body->getInvInertiaTensorWorld() * t;
        // This is the inverse inertia about the torque's axis. For t = (0, 4, 0) and an inverse
        // inertia of 0.5 about y, the dot product is 8, and 8 / 16 = 0.5; t becomes (0, 8, 0),
        // which Bullet turns back into 4 radians/s or radians/s². A zero torque or an inverse
        // inertia of zero yields no torque instead of a division by zero.
        float along = t.length2() > 0.0f ? inverse.dot(t) / t.length2() : 0.0f;
        t = along > 0.0f ? t / along : btVector3(0, 0, 0);
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _body->applyTorque(t);
    } else {
        _body->applyTorqueImpulse(t);
    }
    _body->activate(true);
}

void Rigidbody::WakeUp() {
    if (Dynamic()) _body->activate(true);
}

void Rigidbody::Sleep() {
    if (!Dynamic()) return;
    // Velocities are cleared first, so that a later wake-up does not resume the old motion.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    return _body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
