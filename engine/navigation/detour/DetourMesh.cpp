/*
 * Turns level geometry into a tiled navigation mesh and sums up the result. Bake first builds the
 * compressed layers of all grid cells, because their total sizes both the tile cache and the mesh;
 * it then hands the layers to the cache and has the cache make polygons cell by cell. A failed
 * step yields no mesh at all. Stats counts what the mesh holds at that moment and hashes it, so
 * two meshes can be compared.
 */
#include "engine/navigation/detour/DetourMesh.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <DetourCommon.h>

#include "engine/core/Debug.h"
#include "engine/navigation/detour/TileLayerBuilder.h"

namespace Engine::Detour {
namespace {

constexpr int kMaxTileLayers = 4096;  // 12 bits of tile in a 22-bit tile+polygon reference
constexpr int kReferenceBits = 22;    // Detour's 32-bit references keep 10 bits of salt
constexpr float kEdgeError = 1.3f;    // voxels a simplified edge may stray from the real one

// Returns false in every case, so that a bool function can log and leave in one statement.
bool Fail(const std::string& what) {
    Debug::LogError("Navigation bake: " + what);
    return false;
}

bool InitTileCacheAndMesh(DetourMesh& mesh, const TileGrid& grid, const NavMeshBuildSettings& s, int layerCount) {
    // Rounded up to a power of two so that the tile index fills whole bits: 100 layers give 128
    // tiles and 7 bits.
    const int maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned int>(layerCount)));
    const int tileBits = static_cast<int>(dtIlog2(static_cast<unsigned int>(maxTiles)));

    dtTileCacheParams cache{};
    std::memcpy(cache.orig, Ptr(grid.origin), sizeof cache.orig);
    cache.cs = s.cellSize;
    cache.ch = s.cellHeight;
    // The cache measures a tile in cells, while the mesh below takes the same tile in world units.
    // Both start from the grid's origin, so tile coordinates mean the same place in each.
    cache.width = s.tileSize;
    cache.height = s.tileSize;
    cache.walkableHeight = s.agentHeight;
    cache.walkableRadius = s.agentRadius;
    cache.walkableClimb = s.agentMaxClimb;
    cache.maxSimplificationError = kEdgeError;
    cache.maxTiles = maxTiles;
    cache.maxObstacles = s.maxObstacles;
    mesh.tileCache.reset(dtAllocTileCache());
    // The cache keeps pointers to these three members of the mesh object, so that object must stay
    // at its address and outlive the cache.
    if (!mesh.tileCache ||
        dtStatusFailed(mesh.tileCache->init(&cache, &mesh.allocator, &mesh.compressor, &mesh.meshProcess))) {
        return Fail("the tile cache could not be set up");
    }

    dtNavMeshParams params{};
    std::memcpy(params.orig, Ptr(grid.origin), sizeof params.orig);
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    params.maxTiles = maxTiles;
    // Polygons get the bits the tiles leave over: 7 tile bits leave 15, or 32768 polygons a tile;
    // the limit of 4096 layers leaves 10, or 1024.
    params.maxPolys = 1 << (kReferenceBits - tileBits);
    mesh.navMesh.reset(dtAllocNavMesh());
    if (!mesh.navMesh || dtStatusFailed(mesh.navMesh->init(&params)))
        return Fail("the navigation mesh could not be set up");
    return true;
}

// FNV-1a over raw bytes.
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    template <class T>
    void Add(const T* data, std::size_t count) {
        // Reads the values as they lie in memory, so element types must have no padding, as with
        // the ints, floats and shorts passed here. The value carries on from call to call, which
        // makes the order of the calls count.
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count * sizeof(T); ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
};

}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    TileGrid grid;
    if (!TileGrid::Make(geometry, settings, grid)) return nullptr;
    auto mesh = std::make_unique<DetourMesh>();

    const std::vector<std::vector<int>> buckets = grid.BucketTriangles(geometry);
    std::vector<TileLayerData> layers;
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            // Buckets lie row by row: in a grid 10 tiles wide, tile 3, 2 is bucket 23.
            const auto& bucket = buckets[static_cast<std::size_t>(tx + tz * grid.tilesX)];
            if (!BuildTileLayers(geometry, bucket, grid, settings, mesh->compressor, tx, tz, layers)) return nullptr;
        }
    }
    if (layers.empty()) {
        Fail("the sources hold no walkable surface for agents of this size");
        return nullptr;
    }
    if (static_cast<int>(layers.size()) > kMaxTileLayers) {
        Fail(std::to_string(layers.size()) + " tile layers, more than " + std::to_string(kMaxTileLayers) +
             "; raise cellSize or tileSize");
        return nullptr;
    }
    if (!InitTileCacheAndMesh(*mesh, grid, settings, static_cast<int>(layers.size()))) return nullptr;

    for (TileLayerData& layer : layers) {
        // With this flag the cache owns and frees the data once it has accepted it. Release
        // therefore follows success only; a refused layer is still ours to free.
        if (dtStatusFailed(
                mesh->tileCache->addTile(layer.data(), layer.size(), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            Fail("a tile layer was refused by the tile cache");
            return nullptr;
        }
        layer.Release();
    }
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            // Adding a layer merely stored it compressed; this makes the polygons of every layer
            // in the cell.
            if (dtStatusFailed(mesh->tileCache->buildNavMeshTilesAt(tx, tz, mesh->navMesh.get()))) {
                Fail("tile " + std::to_string(tx) + ", " + std::to_string(tz) + " could not be made into polygons");
                return nullptr;
            }
        }
    }
    return mesh;
}

NavMeshStats DetourMesh::Stats() const {
    NavMeshStats stats;
    const dtNavMesh& nav = *navMesh;
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        // A slot without a header holds no tile.
        if (tile && tile->header) tiles.push_back(tile);
    }
    // Hash in grid order: tile slots are reused in whatever order obstacles rebuilt them.
    std::sort(tiles.begin(), tiles.end(), [](const dtMeshTile* a, const dtMeshTile* b) {
        return std::tie(a->header->y, a->header->x, a->header->layer) <
               std::tie(b->header->y, b->header->x, b->header->layer);
    });
    Hasher hash;
    for (const dtMeshTile* tile : tiles) {
        const dtMeshHeader& h = *tile->header;
        ++stats.tiles;
        stats.polygons += h.polyCount;
        stats.vertices += h.vertCount;
        const int key[5] = {h.x, h.y, h.layer, h.polyCount, h.vertCount};
        hash.Add(key, 5);
        hash.Add(tile->verts, static_cast<std::size_t>(h.vertCount) * 3);
        for (int p = 0; p < h.polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Only the first vertCount entries of the fixed-size index array are in use, so the
            // rest stays out of the hash.
            hash.Add(poly.verts, poly.vertCount);
            // Flags and area are hashed too, so a change of area shows even where the shape is the
            // same.
            const unsigned short tag[2] = {poly.flags, poly.getArea()};
            hash.Add(tag, 2);
        }
    }
    stats.hash = hash.value;
    return stats;
}

}  // namespace Engine::Detour
