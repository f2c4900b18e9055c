#pragma once
// Answers of navigation mesh queries, and the area mask convention: the mesh has one area, 0
// ("Walkable"); a query's area mask selects areas by bit, -1 (NavMesh::AllAreas) takes all.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct NavMeshHit {
    Vector3 position{0.0f};  // the point found on the mesh
    float distance = 0.0f;   // world units from the query point to `position`
    int mask = 0;            // area mask bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;  // start, turning points, end (the nearest reachable point if partial)
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // World units along the corners.
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

// What a bake produced, for debug panels and determinism checks.
struct NavMeshStats {
    int tiles = 0;
    int polygons = 0;
    int vertices = 0;
    std::uint64_t hash = 0;  // of every tile's vertices and polygons; equal bakes hash equal
};

}  // namespace Engine
