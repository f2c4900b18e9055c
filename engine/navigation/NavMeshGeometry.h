#pragma once
// The world-space triangle soup a bake rasterises, made from build sources. Only sources on the
// included layers enter it; a malformed source is reported by index and field and left out.

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshBuildSource.h"

namespace Engine {

struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex, world units
    std::vector<int> triangles;   // three vertex indices per triangle, normal = cross(b - a, c - a)
    Vector3 boundsMin{0.0f};      // of every vertex; meaningful only when there is a triangle
    Vector3 boundsMax{0.0f};

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    static NavMeshGeometry FromSources(const std::vector<NavMeshBuildSource>& sources, LayerMask includeLayers);

private:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    int AddVertex(Vector3 v);
    void AddBox(const Matrix4x4& transform, Vector3 size);
    void AddMesh(const Matrix4x4& transform, const std::vector<Vector3>& vertices, const std::vector<int>& indices);
};

}  // namespace Engine
