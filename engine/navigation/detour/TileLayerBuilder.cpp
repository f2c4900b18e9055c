/*
 * Turns triangles into stored height layers in three stages. Make converts agent sizes to voxels
 * and fixes the volume and tile counts; BucketTriangles then sorts the triangles by tile;
 * BuildTileLayers runs Recast on one bucket and appends the layers it finds. The last two read the
 * grid that Make filled, so Make must have returned true first. Tiles share no state but that grid
 * and the output list, and each is rasterised with a border wide enough that its edges do not
 * depend on where the tile was cut.
 */
#include "engine/navigation/detour/TileLayerBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourAlloc.h>

#include "engine/content/IntegerConversion.h"
#include "engine/core/Debug.h"
#include "engine/navigation/detour/DetourHandles.h"

namespace Engine::Detour {
namespace {

// 4096 tiles take 12 bits and 1024 polygons take 10, which leaves 10 bits of a 32-bit reference
// for Detour's salt.
constexpr int kMaxTiles = 4096;         // keeps polygon references wide enough for 1024 polygons a tile
constexpr int kMaxHeightVoxels = 8000;  // Recast spans hold heights below 8192 voxels

// Recast's messages into the engine console.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    // Progress messages are dropped; errors keep their level and the rest become warnings. The
    // text is cut by the given length, with a negative one read as empty.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        std::string text = "Navigation bake: " + std::string(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR) {
            Debug::LogError(text);
        } else {
            Debug::LogWarning(text);
        }
    }
};

// A tile count for messages; counts past any real grid read as "too many".
std::string CountText(double count) {
    // The bound also keeps the cast defined: infinity and NaN fail the comparison and never reach
    // the conversion to long long.
    return count < 1e12 ? std::to_string(static_cast<long long>(count)) : std::string("too many");
}

}  // namespace

// Pairs with the dtAlloc behind the data. After Release or a move the pointer is null, which
// dtFree ignores.
TileLayerData::~TileLayerData() {
    dtFree(_data);
}

bool TileGrid::Make(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, TileGrid& grid) {
    if (geometry.triangleCount() == 0) {
        Debug::LogError("Navigation bake: no source on the included layers; nothing to bake");
        return false;
    }
    // Starts from defaults, so nothing of an earlier grid survives. A later failure still leaves
    // the grid partly filled; use it only when the result is true.
    grid = TileGrid{};
    // Each rounding errs on the agent's safe side. With cellHeight 0.3, a height of 2 is 6.67
    // voxels and becomes 7, while a climb of 0.4 is 1.33 and becomes 1. With cellSize 0.3, a
    // radius of 0.5 is 1.67 and becomes 2.
    grid.walkableHeight = SaturatingInteger<int>(std::ceil(s.agentHeight / s.cellHeight));
    grid.walkableClimb = SaturatingInteger<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    grid.walkableRadius = SaturatingInteger<int>(std::ceil(s.agentRadius / s.cellSize));
    // Erosion eats walkableRadius voxels inward from the rasterised edge, so the three extra
    // voxels keep that artificial edge away from the tile itself.
    grid.border = grid.walkableRadius + 3;
    grid.cellSize = s.cellSize;
    grid.cellHeight = s.cellHeight;
    grid.tileWorldSize = static_cast<float>(s.tileSize) * s.cellSize;
    // Room below the lowest surface and head room above the highest. Voxel tops are rounded up:
    // with whole voxel heights half a voxel off the origin, a surface at a multiple of cellHeight
    // gets a top exactly half a voxel above it (see kSurfaceOffset), not 0 or 1 by float noise.
    grid.origin = geometry.boundsMin;
    // With cellHeight 0.5 and a lowest surface at 0, the origin is -0.75. The surface then lies
    // 1.5 voxels up, its top rounds to 2, and 2 * 0.5 - 0.75 = 0.25 is half a voxel above it.
    grid.origin.y = (std::floor(geometry.boundsMin.y / s.cellHeight) - 1.5f) * s.cellHeight;
    grid.top = geometry.boundsMax + Vector3(0.0f, s.agentHeight, 0.0f);
    // In doubles and negated, so that huge or infinite bounds fail here instead of overflowing.
    const double tilesX = std::ceil((static_cast<double>(grid.top.x) - grid.origin.x) / grid.tileWorldSize);
    const double tilesZ = std::ceil((static_cast<double>(grid.top.z) - grid.origin.z) / grid.tileWorldSize);
    // 64 x 64 tiles is exactly 4096 and passes; 65 x 64 is 4160 and fails. A NaN product fails
    // too, since its comparison is false.
    if (!(tilesX * tilesZ <= kMaxTiles)) {
        Debug::LogError("Navigation bake: the sources span " + CountText(tilesX) + " x " + CountText(tilesZ) +
                        " tiles, more than " + std::to_string(kMaxTiles) + "; raise cellSize or tileSize");
        return false;
    }
    // Geometry with no extent along an axis, such as a wall at a single x, rounds to 0 tiles there
    // and still needs one.
    grid.tilesX = std::max(1, static_cast<int>(tilesX));
    grid.tilesZ = std::max(1, static_cast<int>(tilesZ));
    const double heightVoxels = (static_cast<double>(grid.top.y) - grid.origin.y) / s.cellHeight;
    if (!(heightVoxels <= kMaxHeightVoxels)) {
        Debug::LogError("Navigation bake: the sources are " + std::to_string(grid.top.y - grid.origin.y) +
                        " world units tall, too tall for cellHeight " + std::to_string(s.cellHeight));
        return false;
    }
    return true;
}

// Assigns by the triangle's bounding box in x and z, widened by the border, so a bucket may hold
// triangles that miss its tile. With tiles of 12 units and a reach of 1.25, a triangle from x 11
// to 11.5 past the origin covers 9.75 to 12.75 and lands in tiles 0 and 1. Source order is kept
// within each bucket, which keeps the bake repeatable.
std::vector<std::vector<int>> TileGrid::BucketTriangles(const NavMeshGeometry& geometry) const {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX * tilesZ));
    const float reach = static_cast<float>(border) * cellSize;
    auto tileOf = [&](float world, float originAxis, int count) {
        // Clamping matters at the rim: the reach pushes positions below tile 0, and with two tiles
        // a point exactly on the far bound would give index 2.
        return std::clamp(SaturatingInteger<int>(std::floor((world - originAxis) / tileWorldSize)), 0, count - 1);
    };
    const std::vector<float>& v = geometry.vertices;
    for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        float minX = v[3 * geometry.triangles[t]], maxX = minX;
        float minZ = v[3 * geometry.triangles[t] + 2], maxZ = minZ;
        for (std::size_t k = 1; k < 3; ++k) {
            const int i = geometry.triangles[t + k];
            minX = std::min(minX, v[3 * i]);
            maxX = std::max(maxX, v[3 * i]);
            minZ = std::min(minZ, v[3 * i + 2]);
            maxZ = std::max(maxZ, v[3 * i + 2]);
        }
        const int x0 = tileOf(minX - reach, origin.x, tilesX), x1 = tileOf(maxX + reach, origin.x, tilesX);
        const int z0 = tileOf(minZ - reach, origin.z, tilesZ), z1 = tileOf(maxZ + reach, origin.z, tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto& bucket = buckets[static_cast<std::size_t>(x + z * tilesX)];
                bucket.insert(bucket.end(), geometry.triangles.begin() + static_cast<std::ptrdiff_t>(t),
                              geometry.triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
            }
        }
    }
    return buckets;
}

bool BuildTileLayers(const NavMeshGeometry& geometry, const std::vector<int>& triangles, const TileGrid& grid,
                     const NavMeshBuildSettings& settings, dtTileCacheCompressor& compressor, int tx, int tz,
                     std::vector<TileLayerData>& out) {
    // A tile without triangles is no failure; it simply adds no layers.
    if (triangles.empty()) return true;
    RecastLog log;
    // The cell count must agree with the bounds below. For tileSize 48, border 5 and cellSize
    // 0.25, that is 58 cells, and 12 units of tile plus 1.25 on either side is 14.5 = 58 * 0.25.
    const int size = settings.tileSize + 2 * grid.border;
    const float reach = static_cast<float>(grid.border) * grid.cellSize;
    const float bmin[3] = {grid.origin.x + static_cast<float>(tx) * grid.tileWorldSize - reach, grid.origin.y,
                           grid.origin.z + static_cast<float>(tz) * grid.tileWorldSize - reach};
    const float bmax[3] = {grid.origin.x + static_cast<float>(tx + 1) * grid.tileWorldSize + reach, grid.top.y,
                           grid.origin.z + static_cast<float>(tz + 1) * grid.tileWorldSize + reach};

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, size, size, bmin, bmax, grid.cellSize, grid.cellHeight))
        return false;
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // Triangles start as unwalkable and those within the slope limit are then marked. Steep ones
    // are still rasterised, so they block the space they fill.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&log, settings.agentMaxSlope, geometry.vertices.data(), geometry.vertexCount(),
                            triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&log, geometry.vertices.data(), geometry.vertexCount(), triangles.data(), areas.data(),
                              triangleCount, *solid, grid.walkableClimb)) {
        return false;
    }
    // This filter goes first because it makes low obstacles walkable again; run later, it could
    // restore spans that the ledge and head room filters had cleared.
    rcFilterLowHangingWalkableObstacles(&log, grid.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, grid.walkableHeight, grid.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, grid.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&log, grid.walkableHeight, grid.walkableClimb, *solid, *compact))
        return false;
    // The compact field holds what the remaining steps read, so the larger one is freed before
    // more is allocated.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
    // its body clear of walls and drops.
    if (!rcErodeWalkableArea(&log, grid.walkableRadius, *compact)) return false;

    Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // Splits surfaces that overlap in height, such as a bridge and the ground below, into separate
    // layers and strips the border off them.
    if (!layers || !rcBuildHeightfieldLayers(&log, *compact, grid.border, grid.walkableHeight, *layers)) return false;

    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's second tile axis is called y but runs along world z.
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The header keeps these cell counts and bounds in one byte each, so they fit for tiles of
        // up to 255 voxels a side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &dataSize))) {
            Debug::LogError("Navigation bake: tile " + std::to_string(tx) + ", " + std::to_string(tz) +
                            ": its layer could not be stored");
            // Layers appended before the failure stay in the list and are freed by their own
            // destructors.
            return false;
        }
        // The element owns the buffer from here. When the vector grows, the move constructor nulls
        // the old element, so the memory is freed once.
        out.emplace_back(data, dataSize);
    }
    return true;
}

}  // namespace Engine::Detour
