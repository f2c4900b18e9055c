#pragma once
// A ragdoll joint (Bullet cone-twist) between the Rigidbody on this object and `connectedBody`
// (the world when empty): the anchor points stay together, the twist about `axis` stays within
// [lowTwistLimit, highTwistLimit] and the swing within swing1Limit about `swingAxis` and
// swing2Limit about the third axis. The rest pose is the bodies' pose when the joint is first built.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btConeTwistConstraint;
class btTransform;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
public:
    CharacterJoint();
    // Copies the authored fields; the clone is built afresh when enabled.
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // In the local space of this object's transform (scaled).
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor);
    Vector3 axis() const { return _axis; }
    void SetAxis(Vector3 axis);
    Vector3 swingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 axis);

    // Degrees. Twist limits are clamped to [-177, 177], swing limits to [0, 177].
    float lowTwistLimit() const { return _lowTwist; }
    float highTwistLimit() const { return _highTwist; }
    float swing1Limit() const { return _swing1; }
    float swing2Limit() const { return _swing2; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

    // Stored for the ragdoll's authoring operations. Bullet's constraint solver has no per-joint
    // mass scaling, pre-processing switch or projection, so these do not change the simulation.
    float massScale() const { return _massScale; }
    void SetMassScale(float scale) { _massScale = scale; }
    float connectedMassScale() const { return _connectedMassScale; }
    void SetConnectedMassScale(float scale) { _connectedMassScale = scale; }
    bool enablePreprocessing() const { return _enablePreprocessing; }
    void SetEnablePreprocessing(bool enable) { _enablePreprocessing = enable; }
    bool enableProjection() const { return _enableProjection; }
    void SetEnableProjection(bool enable) { _enableProjection = enable; }
    // Whether the two joined bodies collide with each other (default: they do not).
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld;
    // Rebuilds the constraint; `restMoved` also takes the present pose as the new rest pose.
    void Changed(bool restMoved);
    // Records the joint frame in each body's transform frame from the present pose.
    void RecordRest(const Rigidbody& own, const Rigidbody* connected);
    // The joint frame relative to a body's centre of mass, as Bullet wants it.
    btTransform FrameIn(const Rigidbody& body, bool own) const;
    void ApplyLimits();

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0.0f};
    Vector3 _axis{1.0f, 0.0f, 0.0f};
    Vector3 _swingAxis{0.0f, 1.0f, 0.0f};
    float _lowTwist = -20.0f, _highTwist = 70.0f, _swing1 = 40.0f, _swing2 = 40.0f;
    float _massScale = 1.0f, _connectedMassScale = 1.0f;
    bool _enablePreprocessing = true, _enableProjection = false, _enableCollision = false;

    // Runtime state, kept by the physics world.
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btConeTwistConstraint> _constraint;  // in Bullet's solver while a body is dynamic
    Rigidbody* _bodyA = nullptr;  // the bodies the joint is built on (with or without a constraint)
    Rigidbody* _bodyB = nullptr;
    bool _dirty = false;
    bool _restKnown = false;  // the joint frame in each body's transform frame is recorded
    bool _reported = false;   // a set-up error was logged once
    Vector3 _framePositionA{0.0f}, _framePositionB{0.0f};
    Quaternion _frameRotationA{1.0f, 0.0f, 0.0f, 0.0f}, _frameRotationB{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
