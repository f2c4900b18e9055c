/*
 * Adds offset, recoloured copies of a graphic's triangles beneath it. ModifyMesh picks the
 * offsets, ApplyCopies unpacks the mesh into a stream, appends the copies through ApplyShadow and
 * writes it back. Setters and enabling or disabling mark the graphic dirty so that its mesh is
 * rebuilt.
 */
#include "engine/ui/graphics/Shadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/UiVertexHelper.h"

namespace Engine {

void Shadow::SetEffectColor(Color c) {
    _effectColor = c;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    _effectDistance = d;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    _useGraphicAlpha = value;
    SetGraphicDirty();
}

void Shadow::SetGraphicDirty() {
    if (!gameObject()) return;
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::ApplyShadow(std::vector<UiMeshVertex>& stream, Color32 color, std::size_t start, std::size_t end, float x,
                         float y) const {
    stream.reserve(stream.size() + (end - start));
    for (std::size_t i = start; i < end; ++i) {
        // Copied by value, because push_back below writes to the same vector.
        UiMeshVertex v = stream[i];
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Adding 127 rounds the division to nearest: 128 with 255 stays 128.
        if (_useGraphicAlpha) c.a = static_cast<std::uint8_t>((c.a * v.color.a + 127) / 255);
        v.color = c;
        stream.push_back(v);
    }
}

void Shadow::ApplyCopies(UiVertexHelper& mesh, const Vector2* offsets, int count) const {
    std::vector<UiMeshVertex>& stream = _stream;
    stream.clear();
    mesh.GetUIVertexStream(stream);
    std::size_t n = stream.size();
    // One quad is 6 vertices: a shadow needs 12, an outline 30.
    stream.reserve(n * static_cast<std::size_t>(count + 1));
    Color32 color = Color32::From(_effectColor);
    // The source range stays [0, n), so later copies do not duplicate earlier ones.
    for (int i = 0; i < count; ++i) ApplyShadow(stream, color, 0, n, offsets[i].x, offsets[i].y);
    // Originals last, so the graphic is drawn over its copies.
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n), stream.end());
    mesh.AddUIVertexTriangleStream(stream);
}

void Shadow::ModifyMesh(UiVertexHelper& mesh) {
    if (!IsActive()) return;
    Vector2 d = effectDistance();
    ApplyCopies(mesh, &d, 1);
}

void Outline::ModifyMesh(UiVertexHelper& mesh) {
    if (!IsActive()) return;
    Vector2 d = effectDistance();
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    ApplyCopies(mesh, offsets, 4);
}

}  // namespace Engine
