/*
 * Drives a Detour crowd through ids that stay the same when the crowd's own indices change. A slot
 * per id holds the current index, the parameters and the destination, so that Grow can move agents
 * into a crowd of twice the capacity and Teleport can re-enter one. SetDestination asks the crowd
 * for a path; near its end, Update lets Approach replace the path by a direct velocity before the
 * crowd moves. State answers from the slot during that approach and from the crowd otherwise.
 */
#include "engine/navigation/detour/CrowdAgents.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"

namespace Engine::Detour {
namespace {

// Sampling patterns for the avoidance levels Low..High (more rings and depth: better and slower).
void SetAvoidanceLevels(dtCrowd& crowd) {
    struct Level {
        unsigned char divs, rings, depth;
    };
    const Level levels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params;
    // Copied before the loop overwrites level 0, so that the settings not named here keep the
    // crowd's defaults.
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof params);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = levels[i].divs;
        params.adaptiveRings = levels[i].rings;
        params.adaptiveDepth = levels[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

constexpr float kMinRadius = 0.05f;  // the crowd divides by the radius

float Distance2D(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

CrowdAgents::CrowdAgents(dtNavMesh& navMesh, float maxAgentRadius, float surfaceOffset, int initialCapacity)
    : _navMesh(navMesh),
      _maxAgentRadius(maxAgentRadius),
      _surfaceOffset(surfaceOffset),
      _capacity(std::max(1, initialCapacity)) {
    // On failure _crowd stays null: Add then refuses, no slot is ever made, and IndexOf turns the
    // other calls away before they touch the crowd.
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
    // The ranges have a higher floor than the radius itself: radius 0.4 looks 4.8 units around for
    // neighbours, while radius 0 becomes 0.05 and still looks 1.2 units.
    const float reach = std::max(p.radius, 0.1f);
    d.radius = std::max(p.radius, kMinRadius);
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
        // None has no sampling pattern, so Low (1) maps to level 0 and High (4) to level 3.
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
        // A path is requested anew in the bigger crowd. A velocity target is not carried over: an
        // approaching slot asks for its velocity again in the next Update.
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
    // Freed ids are handed out again, so a caller must drop an id once it is removed.
    if (!_freeSlots.empty()) {
        id = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        id = static_cast<int>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[static_cast<std::size_t>(id)];
    slot = Slot{};
    slot.index = index;
    slot.params = params;
    return id;
}

// Gives -1 for an unknown id and a freed one alike, so a repeated Remove returns early and cannot
// put the id on the free list twice.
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

// Looks up the polygon near the stored destination each time, since carving replaces polygons and
// an old reference may no longer hold. With nothing near, ref stays 0 and no request is made. The
// new target also ends a direct approach.
bool CrowdAgents::RequestPath(Slot& slot) {
    dtPolyRef ref = 0;
    float nearest[3];
    _crowd->getNavMeshQuery()->findNearestPoly(Ptr(slot.destination), _crowd->getQueryHalfExtents(),
                                               _crowd->getFilter(0), &ref, nearest);
    slot.approaching = false;
    slot.hasDestination = ref != 0 && _crowd->requestMoveTarget(slot.index, ref, nearest);
    return slot.hasDestination;
}

bool CrowdAgents::SetDestination(int id, Vector3 destination) {
    if (IndexOf(id) < 0) return false;
    Slot& slot = _slots[static_cast<std::size_t>(id)];
    slot.destination = destination;
    return RequestPath(slot);
}

void CrowdAgents::ResetPath(int id) {
    const int index = IndexOf(id);
    if (index < 0) return;
    _crowd->resetMoveTarget(index);
    _slots[static_cast<std::size_t>(id)].hasDestination = false;
    _slots[static_cast<std::size_t>(id)].approaching = false;
}

bool CrowdAgents::Teleport(int id, Vector3 position) {
    const int index = IndexOf(id);
    if (index < 0) return false;
    // The crowd has no teleport: the agent re-enters at the new place, in the slot it left.
    _crowd->removeAgent(index);
    Slot& slot = _slots[static_cast<std::size_t>(id)];
    const dtCrowdAgentParams detour = ToDetour(slot.params);
    const int again = _crowd->addAgent(Ptr(position), &detour);
    slot.index = again;
    slot.hasDestination = false;
    slot.approaching = false;
    // The slot's index is negative now, so the id is already free and the caller must not go on
    // using it.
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
    const Slot& slot = _slots[static_cast<std::size_t>(id)];
    const dtCrowdAgent& a = *_crowd->getAgent(index);
    const Vector3 at = ToVector(a.npos);
    s.position = OnSurface(at, _surfaceOffset);
    s.velocity = ToVector(a.vel);
    s.desiredVelocity = ToVector(a.nvel);
    Vector3 next = at;
    // During the approach the crowd follows a velocity instead of a path target, so the path flags
    // come from the slot.
    if (slot.approaching) {
        next = slot.end;
        s.hasPath = true;
        s.pathPartial = slot.partial;
        s.remainingDistance = glm::distance(at, slot.end);
    } else {
        s.pathPending = Pending(a.targetState);
        s.hasPath = a.targetState == DT_CROWDAGENT_TARGET_VALID && a.state == DT_CROWDAGENT_STATE_WALKING;
        s.pathPartial = s.hasPath && a.partial;
        if (s.hasPath && a.ncorners > 0) {
            // Along the corners; past the last one the end is reached (the crowd drops corners
            // within a hundredth of a unit).
            next = ToVector(a.cornerVerts);
            Vector3 from = at;
            for (int i = 0; i < a.ncorners; ++i) {
                const Vector3 corner = ToVector(a.cornerVerts + 3 * i);
                s.remainingDistance += glm::distance(from, corner);
                from = corner;
            }
            // The crowd knows just the next few corners. With legs of 3 and 4 and the target 5
            // beyond the last corner the sum is 12, a lower bound, as the rest of the path may
            // bend.
            if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) {
                s.remainingDistance += glm::distance(from, ToVector(a.targetPos));
            }
        }
    }
    s.steeringTarget = OnSurface(next, _surfaceOffset);
    return s;
}

void CrowdAgents::Approach(Slot& slot, float seconds) {
    const dtCrowdAgent& a = *_crowd->getAgent(slot.index);
    const Vector3 at = ToVector(a.npos);
    const float zone = 2.0f * std::max(slot.params.radius, kMinRadius);  // where the crowd would slow it
    // Entered below one zone and left beyond one and a half, so that jostling at the border does
    // not flip it each step: radius 0.4 enters under 0.8 and leaves past 1.2.
    if (!slot.approaching) {
        // A single corner that is also the end means no turn is left, so a straight line will do.
        const bool lastStretch =
            a.targetState == DT_CROWDAGENT_TARGET_VALID && a.ncorners == 1 && (a.cornerFlags[0] & DT_STRAIGHTPATH_END);
        if (!lastStretch || Distance2D(at, ToVector(a.cornerVerts)) >= zone) return;
        slot.approaching = true;
        slot.end = ToVector(a.cornerVerts);
        slot.partial = a.partial;
    } else if (Distance2D(at, slot.end) > 1.5f * zone) {
        RequestPath(slot);  // pushed away: find the way back
        return;
    }
    Vector3 toEnd = slot.end - at;
    toEnd.y = 0.0f;
    const float left = glm::length(toEnd);
    // No faster than lands on the end within this step.
    const float speed = std::min(slot.params.maxSpeed, left / seconds);
    // With 0.05 units left and a step of 0.02 seconds the speed is at most 2.5. Below 1e-4 the
    // division would blow up, so a zero velocity holds the agent.
    const Vector3 velocity = left > 1e-4f ? toEnd * (speed / left) : Vector3(0.0f);
    _crowd->requestMoveVelocity(slot.index, Ptr(velocity));
}

void CrowdAgents::Replan() {
    for (Slot& slot : _slots) {
        if (slot.index < 0 || !slot.hasDestination) continue;
        const dtCrowdAgent& a = *_crowd->getAgent(slot.index);
        // Asks again where a changed mesh can matter: a partial path may now reach further, and an
        // approaching agent has no path for the crowd to check. Complete paths are left to the
        // crowd, and pending ones to their search.
        if (slot.approaching || (a.targetState == DT_CROWDAGENT_TARGET_VALID && a.partial)) RequestPath(slot);
    }
}

void CrowdAgents::Update(float seconds) {
    if (!_crowd || _active == 0) return;
    for (Slot& slot : _slots) {
        // Must come before the crowd's update, so that the velocity, capped for exactly these
        // seconds, is used in this step.
        if (slot.index >= 0 && slot.hasDestination) Approach(slot, seconds);
    }
    _crowd->update(seconds, nullptr);
}

}  // namespace Engine::Detour
