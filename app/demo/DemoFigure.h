#pragma once
// A figure of the demo: while standing it runs on the crowd from roof to roof (a new random
// point on another roof each time it arrives) with the animator's run driven by its speed; a
// blast makes it a ragdoll (agent and animator off, limbs dynamic and thrown), and after
// `respawnSeconds` it stands up again, kinematic and animated, somewhere on a roof.
// Invariant: standing, every limb is kinematic and the agent and animator are enabled; as a
// ragdoll, every limb is dynamic and both are disabled.

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace Rooftop::Demo {

struct Rooftops;

class DemoFigure : public Engine::Behaviour {
public:
    static constexpr float kAuthoredRunSpeed = 2.5f;  // world units per second the run clip is made for

    float respawnSeconds = 4.0f;  // scaled seconds a ragdoll lies before standing up again
    float blastRadius = 3.0f;     // world units the blast reaches
    float blastUpwards = 1.0f;    // world units the blast centre is taken below the hit point (lifts)

    // The roofs it walks and respawns on (shared by the scene's figures).
    void SetRooftops(std::shared_ptr<const Rooftops> rooftops) { _rooftops = std::move(rooftops); }

    bool isRagdoll() const { return _ragdoll; }
    // Makes it a ragdoll thrown away from `point` (world): limbs at the point get `speed` world
    // units per second, falling off to none at blastRadius. Nothing happens to a ragdoll.
    void Blast(Engine::Vector3 point, float speed);
    // Stands it up again on a random roof, walking. Nothing happens to a standing figure.
    void Respawn();
    // Running speed in world units per second (at least 0.1); the run cycle keeps pace.
    void SetRunSpeed(float unitsPerSecond);

    Engine::NavMeshAgent* agent() const { return _agent.Get(); }
    Engine::Animator* animator() const { return _animator.Get(); }
    const std::vector<Engine::Ref<Engine::Rigidbody>>& limbs() const { return _limbs; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HeadForAnotherRoof();
    bool Arrived() const;

    std::shared_ptr<const Rooftops> _rooftops;
    std::vector<Engine::Ref<Engine::Rigidbody>> _limbs;
    Engine::Ref<Engine::NavMeshAgent> _agent;
    Engine::Ref<Engine::Animator> _animator;
    bool _ragdoll = false;
    float _stateSeconds = 0.0f;  // scaled seconds since the last destination or blast
};

}  // namespace Rooftop::Demo
