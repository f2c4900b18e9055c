#pragma once
// Base of everything drawn on a canvas: a colour, an optional material, a mesh built in local
// units from the rectangle (rebuilt only when marked dirty), mesh modifiers applied after the
// build, and a tint on top of the colour that selectables cross-fade. The canvas update
// transforms the mesh to screen pixels and multiplies the tint and the canvas-group alpha in.

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/graphics/UiVertexHelper.h"

namespace Engine {

class Canvas;
class IUiCamera;

class Graphic : public UIBehaviour {
public:
    Graphic(const Graphic& other);

    Color color() const { return _color; }
    void SetColor(Color c);
    // An Engine::Material, not owned (null: the default interface material); the render bridge
    // reads its "_Desaturate".
    const void* material() const { return _material; }
    void SetMaterial(const void* material) { _material = material; }
    // Whether pointer hits stop at this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The nearest canvas up the hierarchy (null outside any canvas).
    Canvas* canvas() const;
    virtual UiTexture mainTexture() const { return {}; }

    void SetVerticesDirty() { _verticesDirty = true; }
    // Asks the enclosing layout to run again (a size this graphic reports changed).
    void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return _verticesDirty; }

    // Fades the tint to `target` over `seconds` (0: at once); with useAlpha false the tint's
    // alpha stays. ignoreTimeScale counts unscaled seconds.
    void CrossFadeColor(Color target, float seconds, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
    Color tint() const { return _tint; }

    // Whether the screen point falls on this graphic (null camera: overlay).
    virtual bool Raycast(Vector2 screen, const IUiCamera* camera) const;
    // The mesh in local units, built first if dirty.
    const UiVertexHelper& mesh();
    // Sizes the rectangle to the content's natural size (images: the sprite).
    virtual void SetNativeSize() {}

    void OnRectTransformDimensionsChange() override;

protected:
    Graphic() = default;
    // Fills the mesh; the default is one quad over the rectangle in the colour.
    virtual void OnPopulateMesh(UiVertexHelper& mesh);
    // Whether the built mesh went out of date without being marked (a text's atlas moved).
    virtual bool MeshIsStale() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasBuilder;
    void AdvanceTint(float scaledSeconds, float unscaledSeconds);
    void StartTint(Color target, float seconds, bool ignoreTimeScale);

    Color _color = Color::White();
    const void* _material = nullptr;
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    UiVertexHelper _mesh;
    Color _tint = Color::White();
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    float _tintElapsed = 0.0f;
    float _tintDuration = 0.0f;  // seconds; 0 when no fade runs
    bool _tintUnscaled = true;
};

// Corners of a rectangle as a quad with uv over `uv`, for OnPopulateMesh.
void AddRectQuad(UiVertexHelper& mesh, const Rect& local, const Rect& uv, Color32 color);

}  // namespace Engine
