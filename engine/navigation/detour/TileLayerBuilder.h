#pragma once
// Recast half of the bake: the tile grid over the geometry, and each tile rasterised into the
// compressed height layers that the tile cache keeps (and rebuilds polygons from when obstacles
// change). Same geometry and settings give the same bytes.

#include <vector>

#include <DetourTileCacheBuilder.h>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace Engine::Detour {

// Fraction of cellHeight the mesh lies above the surfaces it was baked from (see TileGrid::Make).
constexpr float kSurfaceOffset = 0.5f;

struct TileGrid {
    Vector3 origin{0.0f};  // minimum corner of the baked volume, world units
    Vector3 top{0.0f};     // maximum corner
    int tilesX = 0, tilesZ = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;  // voxels
    int border = 0;  // voxels rasterised around each tile so that edges match their neighbours
    float cellSize = 0.0f, cellHeight = 0.0f;  // world units of a voxel
    float tileWorldSize = 0.0f;

    // False (logged) when the geometry is empty or too large for the voxel size.
    static bool Make(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, TileGrid& grid);
    // Per tile (x + z * tilesX), the vertex index triples of the triangles reaching into it.
    std::vector<std::vector<int>> BucketTriangles(const NavMeshGeometry& geometry) const;
};

// One compressed layer, in memory from dtAlloc, freed here unless handed over with Release().
class TileLayerData {
public:
    TileLayerData(unsigned char* data, int size) : _data(data), _size(size) {}
    TileLayerData(TileLayerData&& other) noexcept : _data(other._data), _size(other._size) { other._data = nullptr; }
    TileLayerData& operator=(TileLayerData&&) = delete;
    ~TileLayerData();
    unsigned char* data() const { return _data; }
    int size() const { return _size; }
    // The new owner (the tile cache) frees the memory from now on.
    void Release() { _data = nullptr; }

private:
    unsigned char* _data;
    int _size;
};

// Rasterises tile (tx, tz) from `triangles` (its bucket) and appends its layers; false (logged) on failure.
bool BuildTileLayers(const NavMeshGeometry& geometry, const std::vector<int>& triangles, const TileGrid& grid,
                     const NavMeshBuildSettings& settings, dtTileCacheCompressor& compressor, int tx, int tz,
                     std::vector<TileLayerData>& out);

}  // namespace Engine::Detour
