#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {
namespace {

constexpr float kMovedByHand = 1e-3f;  // world units the transform may drift before it counts as moved

}  // namespace

NavigationBackend& NavMeshAgent::Backend() const {
    return _world->backend();
}

Vector3 NavMeshAgent::nextPosition() const {
    return isOnNavMesh() ? _state.position : transform()->position();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasPath()) return NavMeshPathStatus::PathInvalid;
    return _state.pathPartial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!isOnNavMesh() || !_hasDestination) return 0.0f;
    if (_state.pathPending || !_state.hasPath) return std::numeric_limits<float>::infinity();
    return _state.remainingDistance;
}

void NavMeshAgent::OnEnable() {
    _world = &Service<NavigationWorld>();
    _world->Register(this);
    Join();
}

void NavMeshAgent::OnDisable() {
    if (_id >= 0) Backend().RemoveAgent(_id);
    _id = -1;
    _hasDestination = false;
    _state = NavAgentState{};
    _world->Unregister(this);
    _world = nullptr;
}

void NavMeshAgent::Join() {
    if (!_world->isBuilt()) return;  // joins when the mesh is baked
    Vector3 onMesh;
    if (!_world->FindPlacement(transform()->position(), onMesh)) {
        Debug::LogWarning("NavMeshAgent on '" + name() +
                          "': no navigation mesh near its position; it stays off the mesh");
        _hasDestination = false;
        return;
    }
    _id = Backend().AddAgent(onMesh, CrowdParams(0.0f));
    if (_id < 0) return;
    // After a new bake it goes on to where it was heading.
    if (_hasDestination && !RequestDestination(_destination)) _hasDestination = false;
    Settle(onMesh);
}

bool NavMeshAgent::RequestDestination(Vector3 target) {
    Vector3 onMesh;
    if (!_world->FindPlacement(target, onMesh) || !Backend().SetAgentDestination(_id, onMesh)) return false;
    _hasDestination = true;
    _destination = onMesh;
    return true;
}

void NavMeshAgent::Settle(Vector3 onMesh) {
    transform()->SetPosition(onMesh);
    _placedPosition = transform()->position();
    Refresh();
}

void NavMeshAgent::Refresh() {
    _state = _id >= 0 ? Backend().agentState(_id) : NavAgentState{};
}

NavAgentParams NavMeshAgent::CrowdParams(float seconds) const {
    NavAgentParams p;
    // std::max(0, x) also turns NaN into 0.
    p.radius = std::max(0.0f, _authored.radius);
    p.height = std::max(0.01f, _authored.height);
    p.maxAcceleration = std::max(0.0f, _authored.acceleration);
    p.avoidance = _authored.avoidance;
    float speed = std::max(0.0f, _authored.speed);
    if (_isStopped || !_hasDestination) {
        speed = 0.0f;
    } else if (_state.hasPath && !_state.pathPending) {
        // Brake so as to come to rest at the stopping distance. The crowd changes speed by at most
        // a x dt a step and then moves by the new speed, so the room to stop in from speed v is
        // v^2 / 2a + v dt; the fastest speed that still stops in the distance left solves that.
        const float left = std::max(0.0f, _state.remainingDistance - std::max(0.0f, _authored.stoppingDistance));
        const float step = p.maxAcceleration * seconds;
        speed = std::min(speed, std::sqrt(step * step + 2.0f * p.maxAcceleration * left) - step);
    }
    p.maxSpeed = speed;
    return p;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isOnNavMesh()) {
        Debug::LogError("NavMeshAgent on '" + name() +
                        "': SetDestination needs an enabled agent on the navigation mesh");
        return false;
    }
    if (!RequestDestination(target)) return false;
    Refresh();
    return true;
}

void NavMeshAgent::ResetPath() {
    if (isOnNavMesh()) Backend().ResetAgentPath(_id);
    _hasDestination = false;
    Refresh();
}

bool NavMeshAgent::Warp(Vector3 position) {
    Vector3 onMesh;
    if (!_world || !_world->FindPlacement(position, onMesh)) return false;
    _hasDestination = false;
    if (isOnNavMesh()) {
        if (!Backend().TeleportAgent(_id, onMesh)) {
            _id = -1;
            Refresh();
            return false;
        }
    } else {
        _id = Backend().AddAgent(onMesh, CrowdParams(0.0f));
        if (_id < 0) return false;
    }
    Settle(onMesh);
    return true;
}

void NavMeshAgent::BeforeCrowd(float seconds) {
    if (!isOnNavMesh()) return;
    const Vector3 now = transform()->position();
    if (glm::distance(now, _placedPosition) > kMovedByHand) {
        // Moved by hand: the agent follows onto the mesh there and keeps its destination.
        Vector3 onMesh;
        if (!_world->FindPlacement(now, onMesh) || !Backend().TeleportAgent(_id, onMesh)) {
            Backend().RemoveAgent(_id);
            _id = -1;
            Refresh();
            Debug::LogWarning("NavMeshAgent on '" + name() +
                              "': moved away from the navigation mesh; it left the mesh");
            return;
        }
        if (_hasDestination && !RequestDestination(_destination)) _hasDestination = false;
        Settle(onMesh);
    }
    Backend().SetAgentParams(_id, CrowdParams(seconds));
}

void NavMeshAgent::AfterCrowd(float seconds) {
    if (!isOnNavMesh()) return;
    Refresh();
    Transform* t = transform();
    const Vector3 heading(_state.velocity.x, 0.0f, _state.velocity.z);
    if (glm::dot(heading, heading) > 1e-6f) {
        const Quaternion turned = Math::RotateTowards(t->rotation(), Math::LookRotation(heading),
                                                      std::max(0.0f, _authored.angularSpeed) * seconds);
        t->SetPositionAndRotation(_state.position, turned);
    } else {
        t->SetPosition(_state.position);
    }
    _placedPosition = t->position();
}

}  // namespace Engine
