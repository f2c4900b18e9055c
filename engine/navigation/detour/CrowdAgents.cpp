#include "engine/navigation/detour/CrowdAgents.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"

namespace Engine::Detour {
namespace {

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// Sampling patterns for the avoidance levels Low..High (more rings and depth: better and slower).
void SetAvoidanceLevels(dtCrowd& crowd) {
    struct Level {
        unsigned char divs, rings, depth;
    };
    const Level levels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params;
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof params);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = levels[i].divs;
        params.adaptiveRings = levels[i].rings;
        params.adaptiveDepth = levels[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

CrowdAgents::CrowdAgents(dtNavMesh& navMesh, float maxAgentRadius, int initialCapacity)
    : _navMesh(navMesh), _maxAgentRadius(maxAgentRadius), _capacity(std::max(1, initialCapacity)) {
    _crowd = MakeCrowd(_capacity);
}

Owned<dtCrowd> CrowdAgents::MakeCrowd(int capacity) const {
    Owned<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, _maxAgentRadius, &_navMesh)) {
        Debug::LogError("Navigation: a crowd for " + std::to_string(capacity) + " agents could not be made");
        return nullptr;
    }
    SetAvoidanceLevels(*crowd);
    crowd->getEditableFilter(0)->setIncludeFlags(AreaFlag(kWalkableArea));
    return crowd;
}

dtCrowdAgentParams CrowdAgents::ToDetour(const NavAgentParams& p) const {
    dtCrowdAgentParams d{};
    const float reach = std::max(p.radius, 0.1f);
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    d.collisionQueryRange = reach * 12.0f;
    d.pathOptimizationRange = reach * 30.0f;
    d.separationWeight = 0.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A held agent (speed 0) samples no avoidance velocities: there is nothing to choose from.
    if (p.avoidance != ObstacleAvoidanceType::None && p.maxSpeed > 0.0f) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    }
    d.queryFilterType = 0;
    return d;
}

bool CrowdAgents::Grow() {
    const int capacity = _capacity * 2;
    Owned<dtCrowd> bigger = MakeCrowd(capacity);
    if (!bigger) return false;
    std::vector<int> indices(_slots.size(), -1);
    for (std::size_t id = 0; id < _slots.size(); ++id) {
        if (_slots[id].index < 0) continue;
        const dtCrowdAgent* old = _crowd->getAgent(_slots[id].index);
        const dtCrowdAgentParams params = ToDetour(_slots[id].params);
        const int index = bigger->addAgent(old->npos, &params);
        if (index < 0) return false;  // the old crowd stays as it was
        dtCrowdAgent* moved = bigger->getEditableAgent(index);
        std::memcpy(moved->vel, old->vel, sizeof moved->vel);
        if (old->targetState != DT_CROWDAGENT_TARGET_NONE && old->targetState != DT_CROWDAGENT_TARGET_FAILED &&
            old->targetState != DT_CROWDAGENT_TARGET_VELOCITY) {
            bigger->requestMoveTarget(index, old->targetRef, old->targetPos);
        }
        indices[id] = index;
    }
    for (std::size_t id = 0; id < _slots.size(); ++id) _slots[id].index = indices[id];
    _crowd = std::move(bigger);
    _capacity = capacity;
    return true;
}

int CrowdAgents::Add(Vector3 position, const NavAgentParams& params) {
    if (!_crowd) return -1;
    if (_active == _capacity && !Grow()) return -1;
    const dtCrowdAgentParams detour = ToDetour(params);
    const int index = _crowd->addAgent(Ptr(position), &detour);
    if (index < 0) {
        Debug::LogError("Navigation: the crowd refused an agent");
        return -1;
    }
    ++_active;
    int id;
    if (!_freeSlots.empty()) {
        id = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        id = static_cast<int>(_slots.size());
        _slots.emplace_back();
    }
    _slots[static_cast<std::size_t>(id)] = Slot{index, params};
    return id;
}

int CrowdAgents::IndexOf(int id) const {
    if (id < 0 || id >= static_cast<int>(_slots.size())) return -1;
    return _slots[static_cast<std::size_t>(id)].index;
}

void CrowdAgents::Remove(int id) {
    const int index = IndexOf(id);
    if (index < 0) return;
    _crowd->removeAgent(index);
    _slots[static_cast<std::size_t>(id)].index = -1;
    _freeSlots.push_back(id);
    --_active;
}

void CrowdAgents::SetParams(int id, const NavAgentParams& params) {
    const int index = IndexOf(id);
    if (index < 0) return;
    _slots[static_cast<std::size_t>(id)].params = params;
    const dtCrowdAgentParams detour = ToDetour(params);
    _crowd->updateAgentParameters(index, &detour);
}

bool CrowdAgents::SetDestination(int id, Vector3 destination) {
    const int index = IndexOf(id);
    if (index < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    _crowd->getNavMeshQuery()->findNearestPoly(Ptr(destination), _crowd->getQueryHalfExtents(), _crowd->getFilter(0),
                                               &ref, nearest);
    return ref != 0 && _crowd->requestMoveTarget(index, ref, nearest);
}

void CrowdAgents::ResetPath(int id) {
    const int index = IndexOf(id);
    if (index >= 0) _crowd->resetMoveTarget(index);
}

bool CrowdAgents::Teleport(int id, Vector3 position) {
    const int index = IndexOf(id);
    if (index < 0) return false;
    // The crowd has no teleport: the agent re-enters at the new place, in the slot it left.
    _crowd->removeAgent(index);
    const dtCrowdAgentParams detour = ToDetour(_slots[static_cast<std::size_t>(id)].params);
    const int again = _crowd->addAgent(Ptr(position), &detour);
    _slots[static_cast<std::size_t>(id)].index = again;
    if (again < 0) {
        _freeSlots.push_back(id);
        --_active;
        return false;
    }
    return true;
}

NavAgentState CrowdAgents::State(int id) const {
    NavAgentState s;
    const int index = IndexOf(id);
    if (index < 0) return s;
    const dtCrowdAgent& a = *_crowd->getAgent(index);
    s.position = ToVector(a.npos);
    s.velocity = ToVector(a.vel);
    s.desiredVelocity = ToVector(a.nvel);
    s.steeringTarget = a.ncorners > 0 ? ToVector(a.cornerVerts) : s.position;
    s.pathPending = Pending(a.targetState);
    s.hasPath = a.targetState == DT_CROWDAGENT_TARGET_VALID && a.state == DT_CROWDAGENT_STATE_WALKING;
    s.pathPartial = s.hasPath && a.partial;
    if (s.hasPath && a.ncorners > 0) {
        // Within a hundredth of a unit the crowd drops the last corner: the end is reached.
        Vector3 at = s.position;
        float length = 0.0f;
        for (int i = 0; i < a.ncorners; ++i) {
            const Vector3 corner = ToVector(a.cornerVerts + 3 * i);
            length += glm::distance(at, corner);
            at = corner;
        }
        if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) length += glm::distance(at, ToVector(a.targetPos));
        s.remainingDistance = length;
    }
    return s;
}

void CrowdAgents::Update(float seconds) {
    if (_crowd && _active > 0) _crowd->update(seconds, nullptr);
}

}  // namespace Engine::Detour
