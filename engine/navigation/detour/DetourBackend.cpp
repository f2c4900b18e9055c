/*
 * Bakes a navigation mesh and serves nearest-point and path queries, box obstacles and crowd
 * agents from it. Build makes the mesh, its query object and its crowd together; before it
 * succeeds and after Clear, the calls do nothing or return an empty result, 0, -1 or false. Query
 * results are lowered by _surfaceOffset before they are reported. Obstacle requests wait in the
 * tile cache until UpdateObstacles works them into the polygons and then lets the crowd replan.
 */
#include "engine/navigation/detour/DetourBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/navigation/detour/DetourMemory.h"
#include "engine/navigation/detour/TileLayerBuilder.h"

namespace Engine {

std::unique_ptr<NavigationBackend> MakeNavigationBackend() {
    // Comes before the backend exists, so that a block the libraries allocate is also freed by the
    // same allocator pair.
    Detour::UseRecyclingHeap();
    return std::make_unique<Detour::DetourBackend>();
}

namespace Detour {
namespace {

constexpr int kQueryNodes = 2048;  // search nodes of the engine's own path queries
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxObstacleUpdates = 4096;  // the cache rebuilds one tile per update call

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // A polygon passes when its flags share a bit with the mask: mask 5 admits areas 0 and 2,
    // whose flags are 1 and 4.
    filter.setIncludeFlags(AreaMaskFlags(areaMask));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

bool DetourBackend::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    // The old mesh goes first, so a failed bake leaves the backend empty rather than on the
    // previous level.
    Clear();
    std::unique_ptr<DetourMesh> mesh = DetourMesh::Bake(geometry, settings);
    if (!mesh) return false;
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh->navMesh.get(), kQueryNodes))) {
        Debug::LogError("Navigation bake: the mesh query could not be set up");
        return false;
    }
    // Twice the baked radius leaves room for the agents' own radii, and a search box of 2 units
    // across when the crowd re-finds an agent whose polygon was rebuilt under it.
    const float maxAgentRadius = std::max(1.0f, 2.0f * settings.agentRadius);
    _surfaceOffset = kSurfaceOffset * settings.cellHeight;
    // The crowd and the query both refer to the dtNavMesh itself. Moving the owning pointer into
    // _mesh below does not relocate that object, so their references stay valid.
    _crowd = std::make_unique<CrowdAgents>(*mesh->navMesh, maxAgentRadius, _surfaceOffset);
    _query = std::move(query);
    _mesh = std::move(mesh);
    return true;
}

void DetourBackend::Clear() {
    // The crowd and the query point into the mesh, so they are released before it.
    _crowd.reset();
    _query.reset();
    _mesh.reset();
}

NavMeshStats DetourBackend::stats() const {
    return _mesh ? _mesh->Stats() : NavMeshStats{};
}

dtPolyRef DetourBackend::Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter,
                                 Vector3& onMesh) const {
    if (!_query) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(_query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, nearest))) return 0;
    // The search can succeed and still find no polygon in the box; ref is then 0 and onMesh keeps
    // its old value.
    if (ref) onMesh = ToVector(nearest);
    return ref;
}

bool DetourBackend::FindNearest(Vector3 point, Vector3 halfExtents, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 onMesh;
    const dtPolyRef ref = Nearest(point, halfExtents, filter, onMesh);
    if (!ref) return false;
    unsigned char area = 0;
    _mesh->navMesh->getPolyArea(ref, &area);
    hit.position = OnSurface(onMesh, _surfaceOffset);
    // Measured to the lowered position that is reported, not to the point on the mesh.
    hit.distance = glm::distance(point, hit.position);
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them, then pulls it straight
// into corners. Corners are added only once both searches have succeeded, so a false return adds
// none.
bool DetourBackend::CalculatePath(Vector3 from, Vector3 to, Vector3 halfExtents, int areaMask,
                                  NavMeshPath& path) const {
    path.ClearCorners();
    const dtQueryFilter filter = FilterFor(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = Nearest(from, halfExtents, filter, start);
    const dtPolyRef endRef = Nearest(to, halfExtents, filter, end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolygons];
    int polyCount = 0;
    const dtStatus status =
        _query->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys, &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A corridor that does not end in endRef is partial for whatever reason, be it an unreachable
    // goal or a full polygon array.
    const bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (polys[polyCount - 1] != endRef) {
        // The end is out of reach: head for the nearest point of the last polygon reached.
        float closest[3];
        // The straight path needs an end inside the corridor, so the target is pulled onto its
        // last polygon.
        _query->closestPointOnPoly(polys[polyCount - 1], Ptr(end), closest, nullptr);
        end = ToVector(closest);
    }
    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    if (dtStatusFailed(_query->findStraightPath(Ptr(start), Ptr(end), polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, kMaxPathPolygons))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(OnSurface(ToVector(corners + 3 * i), _surfaceOffset));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// The request may run twice, so it must be repeatable. A full queue means earlier requests are
// pending; UpdateObstacles drains them, and replans the crowd, before the second try. Other
// failures are handed back at once.
template <class Request>
dtStatus DetourBackend::WithRoom(Request request) {
    dtStatus status = request();
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        UpdateObstacles();
        status = request();
    }
    return status;
}

void DetourBackend::WarnIfTooWide(const float* bmin, const float* bmax) const {
    // Stacked layers count as separate tiles here. The count stops at 64, so the warning may name
    // fewer than the box really touches. The obstacle is still requested afterwards.
    dtCompressedTileRef tiles[64];
    int count = 0;
    _mesh->tileCache->queryTiles(bmin, bmax, tiles, &count, 64);
    if (count > DT_MAX_TOUCHED_TILES) {
        Debug::LogWarning("Navigation: an obstacle covers " + std::to_string(count) + " tiles; only " +
                          std::to_string(DT_MAX_TOUCHED_TILES) + " are carved (raise tileSize)");
    }
}

std::uint32_t DetourBackend::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees) {
    if (!_mesh) return 0;
    dtObstacleRef ref = 0;
    // Quarter turns are axis-aligned boxes, which carve tighter than turned ones.
    const float quarterTurns = yawDegrees / 90.0f;
    // A yaw of 270 gives 3 quarter turns, which is odd, so the x and z extents swap; 180 gives 2
    // and leaves them. The tolerance of 1e-4 quarter turns is 0.009 degrees.
    const float nearest = std::round(quarterTurns);
    dtStatus status;
    if (std::fabs(quarterTurns - nearest) < 1e-4f) {
        if (static_cast<long>(nearest) % 2 != 0) std::swap(halfExtents.x, halfExtents.z);
        const Vector3 lo = center - halfExtents, hi = center + halfExtents;
        WarnIfTooWide(Ptr(lo), Ptr(hi));
        status = WithRoom([&] { return _mesh->tileCache->addBoxObstacle(Ptr(lo), Ptr(hi), &ref); });
    } else {
        // 1.42 is just over the square root of 2, so this square holds the box at any yaw: half
        // extents of 2 by 1 give a reach of 2.84. It serves the tile count alone; the cache gets
        // the real box and angle.
        const float reach = 1.42f * std::max(halfExtents.x, halfExtents.z);
        const Vector3 lo = center - Vector3(reach, halfExtents.y, reach),
                      hi = center + Vector3(reach, halfExtents.y, reach);
        WarnIfTooWide(Ptr(lo), Ptr(hi));
        status = WithRoom([&] {
            return _mesh->tileCache->addBoxObstacle(Ptr(center), Ptr(halfExtents), yawDegrees * Math::Deg2Rad, &ref);
        });
    }
    if (dtStatusFailed(status)) {
        Debug::LogError(dtStatusDetail(status, DT_OUT_OF_MEMORY)
                            ? "Navigation: obstacle refused: more than maxObstacles (" +
                                  std::to_string(_mesh->tileCache->getParams()->maxObstacles) + ") at once"
                            : std::string("Navigation: obstacle refused by the tile cache"));
        return 0;
    }
    // The obstacle is only queued so far; this flag is what makes the next UpdateObstacles carry
    // it out.
    _obstaclesChanged = true;
    return ref;
}

void DetourBackend::RemoveObstacle(std::uint32_t id) {
    // 0 is what AddBoxObstacle returns for a refused obstacle, so its result can be passed here
    // unchecked.
    if (!_mesh || id == 0) return;
    WithRoom([&] { return _mesh->tileCache->removeObstacle(id); });
    _obstaclesChanged = true;
}

void DetourBackend::UpdateObstacles() {
    if (!_mesh || !_obstaclesChanged) return;
    // Cleared before the work, so later requests mark the mesh as changed again.
    _obstaclesChanged = false;
    bool upToDate = false;
    // Each update call does a slice of the work, so the loop goes on until the cache reports
    // itself up to date, a call fails or the limit is reached.
    for (int i = 0; i < kMaxObstacleUpdates && !upToDate; ++i) {
        if (dtStatusFailed(_mesh->tileCache->update(0.0f, _mesh->navMesh.get(), &upToDate))) {
            Debug::LogError("Navigation: a tile could not be rebuilt around an obstacle");
            break;
        }
    }
    // Needs no null check: Build sets the crowd along with the mesh, and Clear drops both. It also
    // runs after a failed rebuild, since other tiles may have changed by then.
    _crowd->Replan();
}

int DetourBackend::AddAgent(Vector3 position, const NavAgentParams& params) {
    return _crowd ? _crowd->Add(position, params) : -1;
}

void DetourBackend::RemoveAgent(int id) {
    if (_crowd) _crowd->Remove(id);
}

void DetourBackend::SetAgentParams(int id, const NavAgentParams& params) {
    if (_crowd) _crowd->SetParams(id, params);
}

bool DetourBackend::SetAgentDestination(int id, Vector3 destination) {
    return _crowd && _crowd->SetDestination(id, destination);
}

void DetourBackend::ResetAgentPath(int id) {
    if (_crowd) _crowd->ResetPath(id);
}

bool DetourBackend::TeleportAgent(int id, Vector3 position) {
    return _crowd && _crowd->Teleport(id, position);
}

NavAgentState DetourBackend::agentState(int id) const {
    return _crowd ? _crowd->State(id) : NavAgentState{};
}

void DetourBackend::UpdateCrowd(float seconds) {
    // A step of zero or less, such as a paused frame, leaves the agents as they are.
    if (_crowd && seconds > 0.0f) _crowd->Update(seconds);
}

}  // namespace Detour
}  // namespace Engine
