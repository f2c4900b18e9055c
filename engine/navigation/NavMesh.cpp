/*
 * Forwards the static calls to the NavigationWorld service and returns its results unchanged. No
 * mesh or other state is kept here, so a build, a clear and the queries all meet in that one
 * service.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

namespace Engine {
namespace {

// Looked up afresh on each call, so no reference is held between calls.
NavigationWorld& World() {
    return Service<NavigationWorld>();
}

}  // namespace

bool NavMesh::BuildFromSources(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers,
                               const NavMeshBuildSettings& settings) {
    return World().Build(sources, includeLayers, settings);
}

void NavMesh::RemoveAllNavMeshData() {
    World().Clear();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return World().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    return World().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

}  // namespace Engine
