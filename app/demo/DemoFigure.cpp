/*
 * Keeps a figure in one of two states, running or ragdoll, told apart by a flag and timed by one
 * counter that restarts with each. Update sends a runner on to its next destination, or counts a
 * ragdoll down to Respawn. Blast hands the limbs from the animator to the physics and Respawn
 * hands them back, so both must leave agent, animator and limbs agreeing with the flag.
 */
#include "app/demo/DemoFigure.h"

#include <algorithm>

#include "app/demo/Rooftops.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Rooftop::Demo {

using namespace Engine;

namespace {
constexpr float kRoofInset = 1.0f;       // world units kept from roof edges when picking points
constexpr float kArrivalSlack = 0.25f;   // world units beyond the stopping distance that count as there
constexpr float kGiveUpSeconds = 12.0f;  // a destination not reached by then is replaced
}  // namespace

void DemoFigure::Awake() {
    _agent = GetComponent<NavMeshAgent>();
    _animator = GetComponent<Animator>();
    for (Rigidbody* limb : GetComponentsInChildren<Rigidbody>(true)) _limbs.emplace_back(limb);
    if (!_agent || !_animator) {
        Debug::LogError("DemoFigure on '" + name() + "' needs a NavMeshAgent and an Animator on its object");
    }
}

void DemoFigure::Start() {
    HeadForAnotherRoof();
}

void DemoFigure::Update() {
    _stateSeconds += Time::deltaTime();
    if (_ragdoll) {
        if (_stateSeconds >= respawnSeconds) Respawn();
        return;
    }
    NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    // An agent off the mesh never counts as arrived, and HeadForAnotherRoof restarts the timer
    // even when it can choose nothing, so such a figure tries again about every 12 seconds, not
    // every frame.
    if (Arrived() || _stateSeconds > kGiveUpSeconds) HeadForAnotherRoof();
    if (Animator* animator = _animator.Get()) animator->SetFloat("move", glm::length(agent->velocity()));
}

// Needs a live agent, which Update checks first. A pending path is not an arrival, since the
// remaining distance does not yet belong to the new destination.
bool DemoFigure::Arrived() const {
    const NavMeshAgent& agent = *_agent;
    return agent.isOnNavMesh() && !agent.pathPending() &&
           agent.remainingDistance() <= agent.stoppingDistance() + kArrivalSlack;
}

void DemoFigure::HeadForAnotherRoof() {
    _stateSeconds = 0.0f;
    NavMeshAgent* agent = _agent.Get();
    if (!_rooftops || _rooftops->roofs.empty() || !agent || !agent->isOnNavMesh()) return;
    const int count = static_cast<int>(_rooftops->roofs.size());
    const int here = _rooftops->RoofUnder(transform()->position());
    // Any roof but this one (any at all from a ramp, or when there is only one).
    const bool skipHere = here >= 0 && count > 1;
    // Draws from one roof fewer and steps over the current one, so the others stay equally likely:
    // with 4 roofs and here = 1, draws of 0, 1, 2 become 0, 2, 3.
    int next = Random::Range(0, skipHere ? count - 1 : count);
    if (skipHere && next >= here) ++next;
    agent->SetDestination(_rooftops->roofs[static_cast<std::size_t>(next)].RandomPoint(kRoofInset));
}

void DemoFigure::Blast(Vector3 point, float speed) {
    if (_ragdoll) return;
    _ragdoll = true;
    _stateSeconds = 0.0f;
    if (NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    if (Animator* animator = _animator.Get()) animator->SetEnabled(false);
    for (Ref<Rigidbody>& limb : _limbs) {
        if (limb) limb->SetIsKinematic(false);
    }
    // A second pass, because a kinematic body ignores forces and the limbs are jointed: all are
    // free before the first is pushed.
    for (Ref<Rigidbody>& limb : _limbs) {
        if (limb) limb->AddExplosionForce(speed, point, blastRadius, blastUpwards, ForceMode::VelocityChange);
    }
}

// Undoes Blast in a fixed order: limbs kinematic before the pose is reset, the root moved while
// the agent is still off, and the agent on again before HeadForAnotherRoof, which gives up without
// one on the mesh.
void DemoFigure::Respawn() {
    if (!_ragdoll) return;
    for (Ref<Rigidbody>& limb : _limbs) {
        if (limb) limb->SetIsKinematic(true);
    }
    Animator* animator = _animator.Get();
    if (animator) animator->Rebind();  // limbs back in their rest pose under the root
    if (_rooftops && !_rooftops->roofs.empty()) {
        const int roof = Random::Range(0, static_cast<int>(_rooftops->roofs.size()));
        transform()->SetPositionAndRotation(_rooftops->roofs[static_cast<std::size_t>(roof)].RandomPoint(kRoofInset),
                                            Math::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    }
    if (NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    if (animator) animator->SetEnabled(true);
    _ragdoll = false;
    HeadForAnotherRoof();
}

void DemoFigure::SetRunSpeed(float unitsPerSecond) {
    const float speed = std::max(0.1f, unitsPerSecond);
    if (NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(speed);
    // At 5 units per second the run plays at 5 / 2.5 = 2 times its own pace, so the feet match the
    // ground covered.
    if (Animator* animator = _animator.Get()) animator->speed = speed / kAuthoredRunSpeed;
}

}  // namespace Rooftop::Demo
