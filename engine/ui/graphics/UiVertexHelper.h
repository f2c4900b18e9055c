#pragma once
// A graphic's mesh while it is built and modified: vertices in the graphic's local units and
// triangles indexing them. Mesh modifiers (outline, shadow) read it as a triangle stream, three
// vertices per triangle and six per quad, and may replace it with a new stream.

#include <cstdint>
#include <vector>

#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

class UiVertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVert(const UiMeshVertex& v) { _vertices.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv);
    // Indices of vertices already added; out-of-range triangles are refused with an error.
    void AddTriangle(int a, int b, int c);
    // Four corners in order bottom left, top left, top right, bottom right.
    void AddQuad(const UiMeshVertex corners[4]);

    UiMeshVertex GetVertex(int index) const { return _vertices[static_cast<std::size_t>(index)]; }
    void SetVertex(int index, const UiMeshVertex& v) { _vertices[static_cast<std::size_t>(index)] = v; }

    // Every triangle as three vertices, in index order.
    void GetUIVertexStream(std::vector<UiMeshVertex>& stream) const;
    // Replaces the mesh with a triangle stream (a multiple of three vertices; a partial last
    // triangle is dropped).
    void AddUIVertexTriangleStream(const std::vector<UiMeshVertex>& stream);

    const std::vector<UiMeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }

private:
    std::vector<UiMeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Engine
