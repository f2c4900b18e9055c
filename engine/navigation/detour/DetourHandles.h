#pragma once
// Owning pointers for Recast/Detour objects, freed through the library's own free functions.

#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include "engine/core/Math.h"

namespace Engine::Detour {

struct Free {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

// Detour's polygon area of walkable ground, and the query-filter flag each area maps to.
constexpr unsigned char kWalkableArea = 0;
constexpr unsigned short AreaFlag(unsigned char area) {
    return static_cast<unsigned short>(1u << area);
}
// The include flags of a query for an area mask (-1: every area).
constexpr unsigned short AreaMaskFlags(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xFFFF);
}

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

// A point of the mesh where it is reported: on the surface baked from, `offset` world units below.
inline Vector3 OnSurface(Vector3 onMesh, float offset) {
    onMesh.y -= offset;
    return onMesh;
}

}  // namespace Engine::Detour
