/*
 * Builds an indexed triangle mesh and converts it to and from a flat stream of three vertices per
 * triangle. Graphics add vertices first and then the triangles that index them; modifiers take the
 * stream, change it and put it back as the whole mesh.
 */
#include "engine/ui/graphics/UiVertexHelper.h"

#include <string>

#include "engine/core/Debug.h"

namespace Engine {

void UiVertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void UiVertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv) {
    UiMeshVertex v;
    v.position = position;
    v.color = color;
    v.uv = uv;
    _vertices.push_back(v);
}

void UiVertexHelper::AddTriangle(int a, int b, int c) {
    int n = currentVertCount();
    // With 4 vertices the valid indices are 0 to 3. A refused triangle adds nothing, so the index
    // list stays a multiple of three.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Debug::LogError("UiVertexHelper::AddTriangle: index out of range (" + std::to_string(a) + ", " +
                        std::to_string(b) + ", " + std::to_string(c) + ") with " + std::to_string(n) + " vertices");
        return;
    }
    _indices.push_back(static_cast<std::uint32_t>(a));
    _indices.push_back(static_cast<std::uint32_t>(b));
    _indices.push_back(static_cast<std::uint32_t>(c));
}

void UiVertexHelper::AddQuad(const UiMeshVertex corners[4]) {
    int start = currentVertCount();
    for (int i = 0; i < 4; ++i) _vertices.push_back(corners[i]);
    // Both triangles share the diagonal from corner 0 to corner 2: starting at 4, they are 4, 5, 6
    // and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void UiVertexHelper::GetUIVertexStream(std::vector<UiMeshVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    // Shared vertices are repeated, so a quad's four become six.
    for (std::uint32_t i : _indices) stream.push_back(_vertices[i]);
}

void UiVertexHelper::AddUIVertexTriangleStream(const std::vector<UiMeshVertex>& stream) {
    // The stream must not be this helper's own vertices(), which is emptied here before the copy.
    Clear();
    std::size_t usable = stream.size() - stream.size() % 3;
    _vertices.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(usable));
    _indices.resize(usable);
    for (std::size_t i = 0; i < usable; ++i) _indices[i] = static_cast<std::uint32_t>(i);
}

}  // namespace Engine
