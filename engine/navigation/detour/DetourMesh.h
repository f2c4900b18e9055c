#pragma once
// A baked mesh: Detour's tiled navigation mesh and the tile cache that rebuilds its tiles when
// obstacles carve it. The cache's plug-ins live here too and are declared first, so that they
// outlive the cache that points at them.

#include <memory>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshQueryTypes.h"
#include "engine/navigation/detour/DetourHandles.h"
#include "engine/navigation/detour/TileCacheCallbacks.h"

namespace Engine::Detour {

struct DetourMesh {
    PassThroughCompressor compressor;
    WalkableMeshProcess meshProcess;
    dtTileCacheAlloc allocator;
    Owned<dtNavMesh> navMesh;
    Owned<dtTileCache> tileCache;

    // Null (logged) when nothing walkable could be baked.
    static std::unique_ptr<DetourMesh> Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    NavMeshStats Stats() const;
};

}  // namespace Engine::Detour
