#pragma once
// The Recast/Detour implementation of NavigationBackend: a tiled mesh baked through a tile cache
// (so box obstacles carve it), one query object for the engine's own queries, and the crowd.

#include <memory>

#include "engine/navigation/NavigationBackend.h"
#include "engine/navigation/detour/CrowdAgents.h"
#include "engine/navigation/detour/DetourMesh.h"

namespace Engine::Detour {

class DetourBackend final : public NavigationBackend {
public:
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) override;
    void Clear() override;
    bool isBuilt() const override { return _mesh != nullptr; }
    NavMeshStats stats() const override;

    bool FindNearest(Vector3 point, Vector3 halfExtents, int areaMask, NavMeshHit& hit) const override;
    bool CalculatePath(Vector3 from, Vector3 to, Vector3 halfExtents, int areaMask, NavMeshPath& path) const override;

    std::uint32_t AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees) override;
    void RemoveObstacle(std::uint32_t id) override;
    void UpdateObstacles() override;

    int AddAgent(Vector3 position, const NavAgentParams& params) override;
    void RemoveAgent(int id) override;
    void SetAgentParams(int id, const NavAgentParams& params) override;
    bool SetAgentDestination(int id, Vector3 destination) override;
    void ResetAgentPath(int id) override;
    bool TeleportAgent(int id, Vector3 position) override;
    NavAgentState agentState(int id) const override;
    void UpdateCrowd(float seconds) override;

private:
    dtPolyRef Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter, Vector3& onMesh) const;
    // Runs a tile-cache request, making room in its request queue when that is full.
    template <class Request>
    dtStatus WithRoom(Request request);
    void WarnIfTooWide(const float* bmin, const float* bmax) const;

    std::unique_ptr<DetourMesh> _mesh;
    Owned<dtNavMeshQuery> _query;
    std::unique_ptr<CrowdAgents> _crowd;
    float _surfaceOffset = 0.0f;     // world units the mesh lies above the baked surfaces
    bool _obstaclesChanged = false;  // since the last UpdateObstacles
};

}  // namespace Engine::Detour
