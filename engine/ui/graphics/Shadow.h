#pragma once
// A drop shadow: a copy of the graphic's triangles in the effect colour, offset by the effect
// distance (local units) and drawn underneath. Outline and custom outlines derive from it and
// reuse ApplyShadow to add more copies.

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/MeshModifier.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

class Shadow : public UIBehaviour, public IMeshModifier {
public:
    Color effectColor() const { return _effectColor; }
    void SetEffectColor(Color c);
    Vector2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 d);
    // Whether the copies take the graphic's per-vertex alpha times the effect colour's alpha.
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(UiVertexHelper& mesh) override;

protected:
    // Appends to `stream` a copy of its vertices [start, end) offset by (x, y) and coloured with
    // `color`. The copies come before the originals once the caller moves the originals last.
    void ApplyShadow(std::vector<UiMeshVertex>& stream, Color32 color, std::size_t start, std::size_t end, float x,
                     float y) const;
    // Rebuilds the stream as: one offset copy per entry of `offsets`, in order, then the original.
    void ApplyCopies(UiVertexHelper& mesh, const Vector2* offsets, int count) const;
    void SetGraphicDirty();
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

private:
    Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
    // ApplyCopies' stream, kept between rebuilds: a shadowed text changes in play (counters).
    mutable std::vector<UiMeshVertex> _stream;
};

// Four shadow copies, one per diagonal, under the graphic.
class Outline : public Shadow {
public:
    void ModifyMesh(UiVertexHelper& mesh) override;
};

}  // namespace Engine
