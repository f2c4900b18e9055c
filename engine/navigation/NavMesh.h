#pragma once
// Navigation mesh calls for game code, on the running engine's NavigationWorld.

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshQueryTypes.h"

namespace Engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Bakes the sources on `includeLayers` (the roofs, not the catch plane), replacing the mesh.
    static bool BuildFromSources(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers,
                                 const NavMeshBuildSettings& settings = {});
    static void RemoveAllNavMeshData();
    // Nearest point of the mesh within `maxDistance` world units of `sourcePosition`.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // True with a complete or partial path; `path.status` tells which.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
};

}  // namespace Engine
