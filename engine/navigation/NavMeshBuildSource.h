#pragma once
// One piece of walkable (or blocking) geometry handed to the navigation bake: an oriented box or
// a triangle soup, in world units, tagged with the layer of the object it came from so that the
// bake can leave out layers that must not be walked (the catch plane).

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class NavMeshBuildSourceShape { Box, Mesh };

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    // Local to world; for a box the box is centred on the local origin.
    Matrix4x4 transform{1.0f};
    // Box: full size along the local axes, world units before `transform` [Limit: >= 0].
    Vector3 size{1.0f};
    // Mesh: local vertices and triangle indices, three per triangle, counter-clockwise seen from
    // the side the triangle faces (its normal is cross(b - a, c - a)).
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    // Layer 0..31 of the source object, compared with the bake's include mask.
    int layer = 0;

    static NavMeshBuildSource Box(const Matrix4x4& transform, Vector3 size, int layer) {
        NavMeshBuildSource s;
        s.shape = NavMeshBuildSourceShape::Box;
        s.transform = transform;
        s.size = size;
        s.layer = layer;
        return s;
    }
    static NavMeshBuildSource Mesh(const Matrix4x4& transform, std::vector<Vector3> vertices, std::vector<int> indices,
                                   int layer) {
        NavMeshBuildSource s;
        s.shape = NavMeshBuildSourceShape::Mesh;
        s.transform = transform;
        s.vertices = std::move(vertices);
        s.indices = std::move(indices);
        s.layer = layer;
        return s;
    }
};

}  // namespace Engine
