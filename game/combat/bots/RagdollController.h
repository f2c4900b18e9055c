#pragma once
// Switches a character between animated (the animator drives the skeleton, every limb body is
// kinematic, one main collider stands for the whole body) and ragdoll (animator off, limbs
// simulated, main collider off). Before a pooled character is used again, ResetBodies puts
// every limb back to the pose recorded when the character was first collected.
// Invariant: _bodies and _bodyParams have the same length and are filled once.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/bots/PhysicsBodyParams.h"

namespace Engine {
class Animator;
class CharacterJoint;
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Rooftop::Combat {

struct ExplosionParams;

class RagdollController : public Engine::Behaviour {
public:
    bool RagdollOnAwake = false;                        // authored: the mode taken when collected
    Engine::Ref<Engine::Animator> AnimationController;  // authored: the character's state machine
    Engine::Ref<Engine::Collider> MainCollider;         // authored: the whole-body collider of the animated mode

    RagdollController() = default;
    // Authored fields only: the clone collects its own bodies.
    RagdollController(const RagdollController& other)
        : Engine::Behaviour(other),
          RagdollOnAwake(other.RagdollOnAwake),
          AnimationController(other.AnimationController),
          MainCollider(other.MainCollider) {}

    bool IsRagdoll() const { return _isRagdoll; }
    // Goes limp when animated.
    void ActivateRagdoll();
    // Back to animated when limp.
    void DeActivateBodies();
    void ToggleRagdoll();
    // Whether `body` is one of this character's limbs.
    bool CheckBody(const Engine::Rigidbody* body) const;
    // The engine's explosion force on every limb (no upward modifier, force mode).
    void Explode(const ExplosionParams& explosive);
    // An impulse of (position - root position) x force on every limb.
    void LeapTowards(Engine::Vector3 position, float force);
    // Every limb back at its recorded local position and world rotation, at rest, with its
    // recorded mass; every joint's mass scales back to 1. The mode is left as it is.
    void ResetBodies();
    // Makes sure the bodies are collected (the factor itself is not applied).
    void SetScale(float scaleFactor);

    // Authoring operations (k is the x of the root's local scale).
    void ScaleMass();                     // mass <- recorded mass x k
    void ScaleJointsMass();               // joint mass scale <- k
    void ScaleConnectedBodyJointsMass();  // joint connected mass scale <- k
    void EnablePreprocessingJoints();
    void EnableProjectionMode();
    void SetUniformMass();  // every mass <- 3

    const std::vector<Engine::Rigidbody*>& Bodies() const { return _bodies; }
    const std::vector<PhysicsBodyParams>& BodyParams() const { return _bodyParams; }

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void Collect();
    void SetMode(bool ragdoll);

    bool _isRagdoll = false;
    bool _collected = false;
    // Owned by this character's own subtree, which never loses a limb: raw pointers are safe.
    std::vector<Engine::Rigidbody*> _bodies;
    std::vector<Engine::CharacterJoint*> _characterJoints;
    std::vector<PhysicsBodyParams> _bodyParams;  // local position, world rotation, mass
};

}  // namespace Rooftop::Combat
