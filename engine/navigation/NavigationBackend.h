#pragma once
// The navigation engine behind NavigationWorld: bake, mesh queries, carving obstacles and the
// crowd, in engine types only. The native build implements it on Recast/Detour; a build where
// Detour is not available supplies another implementation of this interface.
// Ids stay valid until removed or until the next Build/Clear, which drops every agent and obstacle.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshQueryTypes.h"

namespace Engine {

// How carefully an agent steers around its neighbours (costlier from None to High).
enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

struct NavAgentParams {
    float radius = 0.4f;           // world units
    float height = 1.8f;           // world units
    float maxSpeed = 0.0f;         // world units per second; 0 holds the agent where it is
    float maxAcceleration = 8.0f;  // world units per second squared
    ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::High;
};

struct NavAgentState {
    Vector3 position{0.0f};         // on the mesh
    Vector3 velocity{0.0f};         // world units per second
    Vector3 desiredVelocity{0.0f};  // what steering and avoidance asked for
    Vector3 steeringTarget{0.0f};   // next corner of the path (the position when there is none)
    bool pathPending = false;       // the path to a new destination is still being searched
    bool hasPath = false;           // a path to the destination (or as near as it goes) is followed
    bool pathPartial = false;       // the path ends short of the destination
    // World units along the path's next corners, then straight to its end: exact once the end is
    // among the corners, a lower bound before. 0 when the end is reached or there is no path.
    float remainingDistance = 0.0f;
};

class NavigationBackend {
public:
    virtual ~NavigationBackend() = default;

    // Replaces the mesh (dropping agents and obstacles). False, with the error logged and no
    // mesh, when nothing walkable could be baked.
    virtual bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) = 0;
    virtual void Clear() = 0;
    virtual bool isBuilt() const = 0;
    virtual NavMeshStats stats() const = 0;

    // Nearest point of the mesh inside the box of `halfExtents` around `point`.
    virtual bool FindNearest(Vector3 point, Vector3 halfExtents, int areaMask, NavMeshHit& hit) const = 0;
    // Path between the points nearest to `from` and `to` inside `halfExtents`.
    virtual bool CalculatePath(Vector3 from, Vector3 to, Vector3 halfExtents, int areaMask,
                               NavMeshPath& path) const = 0;

    // Carves a box turned by `yawDegrees` about +Y; 0 when refused (logged).
    virtual std::uint32_t AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees) = 0;
    virtual void RemoveObstacle(std::uint32_t id) = 0;
    // Rebuilds the tiles that obstacle changes touched.
    virtual void UpdateObstacles() = 0;

    // `position` must be on the mesh (from FindNearest). -1 when refused (logged).
    virtual int AddAgent(Vector3 position, const NavAgentParams& params) = 0;
    virtual void RemoveAgent(int id) = 0;
    virtual void SetAgentParams(int id, const NavAgentParams& params) = 0;
    // `destination` must be on the mesh.
    virtual bool SetAgentDestination(int id, Vector3 destination) = 0;
    virtual void ResetAgentPath(int id) = 0;
    // Moves the agent at once to `position` on the mesh; its path is dropped and it stands still.
    virtual bool TeleportAgent(int id, Vector3 position) = 0;
    virtual NavAgentState agentState(int id) const = 0;
    // Steers and moves every agent by `seconds` (> 0).
    virtual void UpdateCrowd(float seconds) = 0;
};

// The backend of this build.
std::unique_ptr<NavigationBackend> MakeNavigationBackend();

}  // namespace Engine
