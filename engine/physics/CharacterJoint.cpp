/*
 * Turns a joint's authored anchor, axes and limits into the frames and angles of a Bullet
 * cone-twist constraint. Enabling hands the joint to the physics world; later setters mostly go
 * through Changed, which marks it dirty there. RecordRest captures the joint frame in both bodies
 * from their present pose, and FrameIn then converts it for Bullet. Swing limits alone skip this
 * path, as they can be set on the live constraint.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

constexpr float kMaxLimit = 177.0f;  // degrees: Bullet's cone grows unstable near a half turn

Vector3 UnitOr(Vector3 v, Vector3 fallback) {
    // An axis of nearly zero length has no direction, so the fallback replaces it rather than
    // dividing by that length.
    float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

}  // namespace

CharacterJoint::CharacterJoint() = default;

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      _connectedBody(other._connectedBody),
      _anchor(other._anchor),
      _axis(other._axis),
      _swingAxis(other._swingAxis),
      _lowTwist(other._lowTwist),
      _highTwist(other._highTwist),
      _swing1(other._swing1),
      _swing2(other._swing2),
      _massScale(other._massScale),
      _connectedMassScale(other._connectedMassScale),
      _enablePreprocessing(other._enablePreprocessing),
      _enableProjection(other._enableProjection),
      _enableCollision(other._enableCollision) {}

CharacterJoint::~CharacterJoint() {
    if (_world) _world->RemoveJoint(*this);
}

void CharacterJoint::OnEnable() {
    PhysicsWorld::Current().AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void CharacterJoint::RemapReferences(const CloneMap& map) {
    map.Remap(_connectedBody);
}

void CharacterJoint::Changed(bool restMoved) {
    if (restMoved) _restKnown = false;
    _reported = false;
    if (_world) _world->MarkDirty(*this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed(true);
}

void CharacterJoint::SetAnchor(Vector3 anchor) {
    _anchor = anchor;
    Changed(true);
}

void CharacterJoint::SetAxis(Vector3 axis) {
    _axis = axis;
    Changed(true);
}

void CharacterJoint::SetSwingAxis(Vector3 axis) {
    _swingAxis = axis;
    Changed(true);
}

void CharacterJoint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed(false);
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    // The limits may come in either order: (70, -20) is stored as low -20 and high 70.
    _lowTwist = std::clamp(std::min(lowDegrees, highDegrees), -kMaxLimit, kMaxLimit);
    _highTwist = std::clamp(std::max(lowDegrees, highDegrees), -kMaxLimit, kMaxLimit);
    Changed(true);  // the twist range is centred in the frames
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    _swing1 = std::clamp(swing1Degrees, 0.0f, kMaxLimit);
    _swing2 = std::clamp(swing2Degrees, 0.0f, kMaxLimit);
    // The swing cone is symmetric about the frame, so new angles leave the recorded rest pose
    // valid and need no rebuild.
    ApplyLimits();
}

void CharacterJoint::ApplyLimits() {
    // Without a constraint the angles just stay in the fields.
    if (!_constraint) return;
    // Bullet takes one twist angle to either side of the middle, so the default range of -20 to 70
    // degrees becomes 45.
    _constraint->setLimit(_swing1 * Math::Deg2Rad, _swing2 * Math::Deg2Rad,
                          (_highTwist - _lowTwist) * 0.5f * Math::Deg2Rad);
}

void CharacterJoint::RecordRest(const Rigidbody& own, const Rigidbody* connected) {
    const Transform* t = transform();
    const Quaternion rotation = t->rotation();
    // Bullet's cone-twist frame: x the twist axis, z the swing-1 axis, y completing it.
    Vector3 x = UnitOr(rotation * _axis, rotation * Vector3(1, 0, 0));
    Vector3 z = rotation * _swingAxis;
    // Removing the part of z that lies along x makes the two perpendicular, so an authored swing
    // axis need not be at a right angle to the twist axis.
    z -= x * glm::dot(x, z);
    // A swing axis parallel to the twist axis, or zero, leaves nothing here. Any perpendicular
    // will do then, so x is crossed with world up, or with world x when x is itself nearly
    // vertical, since that product would be close to zero.
    if (glm::length(z) < 1e-6f)
        z = std::fabs(x.y) < 0.9f ? glm::cross(x, Vector3(0, 1, 0)) : glm::cross(x, Vector3(1, 0, 0));
    z = glm::normalize(z);
    // The columns form a right-handed basis, which quat_cast needs to yield a valid rotation.
    Quaternion frame = glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
    // Bullet's twist limit is symmetric: turn the own frame to the middle of [low, high].
    Quaternion centred = frame * Math::AngleAxis(-(_lowTwist + _highTwist) * 0.5f, Vector3(1, 0, 0));
    const Vector3 anchor = t->TransformPoint(_anchor);

    // Expresses the shared world anchor and a world frame in a body's transform space, leaving
    // scale out. Without a body, the identity pose keeps them in world space.
    auto local = [&](const Transform* body, Quaternion worldFrame, Vector3& position, Quaternion& frameRotation) {
        Quaternion toBody = body ? glm::inverse(body->rotation()) : Quaternion(1, 0, 0, 0);
        Vector3 origin = body ? body->position() : Vector3(0.0f);
        position = toBody * (anchor - origin);
        frameRotation = toBody * worldFrame;
    };
    // Only the own side gets the centred frame. With limits of -20 and 70 it is turned by -25
    // degrees about the twist axis, so the rest pose sits off the middle of the range and keeps
    // its unequal room to either side.
    local(own.transform(), centred, _framePositionA, _frameRotationA);
    local(connected ? connected->transform() : nullptr, frame, _framePositionB, _frameRotationB);
    _restKnown = true;
}

btTransform CharacterJoint::FrameIn(const Rigidbody& body, bool own) const {
    const Vector3& position = own ? _framePositionA : _framePositionB;
    // The recorded position is relative to the transform's origin, while a Bullet body's origin is
    // its centre of mass, so that offset is subtracted; the rotation needs no change.
    return PhysicsMath::ToBt(position - body.centerOfMass(), own ? _frameRotationA : _frameRotationB);
}

}  // namespace Engine
