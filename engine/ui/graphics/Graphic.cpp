/*
 * Keeps a graphic's mesh and tint up to date on separate paths. Changes to the colour or rectangle
 * only set a flag, and the next mesh() call rebuilds once however many changes came before. Tint
 * fades run through StartTint and AdvanceTint and never touch that flag, so fading costs no
 * rebuild. Layout requests go out separately, when the graphic is enabled, disabled or marked.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/graphics/MeshModifier.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

// The mesh, tint and running fade are left at their defaults: a copy starts dirty with a white
// tint and builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other), _color(other._color), _material(other._material), _raycastTarget(other._raycastTarget) {}

void Graphic::SetColor(Color c) {
    if (c == _color) return;
    _color = c;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::StartTint(Color target, float seconds, bool ignoreTimeScale) {
    // Written as a negation so that NaN takes this branch too, along with zero and negative times.
    // The zero duration also stops a running fade.
    if (!(seconds > 0.0f)) {
        _tint = _tintTo = target;
        _tintDuration = 0.0f;
        return;
    }
    // Starts from the tint as shown now, so a fade interrupted at alpha 0.6 continues from 0.6
    // without a jump.
    _tintFrom = _tint;
    _tintTo = target;
    _tintElapsed = 0.0f;
    _tintDuration = seconds;
    _tintUnscaled = ignoreTimeScale;
}

void Graphic::CrossFadeColor(Color target, float seconds, bool ignoreTimeScale, bool useAlpha) {
    // Alpha is held at its present value; an alpha fade still running stops there, since a graphic
    // has one fade at a time.
    if (!useAlpha) target.a = _tint.a;
    StartTint(target, seconds, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    Color target = _tint;
    target.a = alpha;
    StartTint(target, seconds, ignoreTimeScale);
}

void Graphic::AdvanceTint(float scaledSeconds, float unscaledSeconds) {
    if (_tintDuration <= 0.0f) return;
    _tintElapsed += _tintUnscaled ? unscaledSeconds : scaledSeconds;
    float t = _tintElapsed / _tintDuration;
    // Lands exactly on the target even when a long frame overshoots: 0.25 s into a 0.2 s fade
    // gives t = 1.25.
    if (t >= 1.0f) {
        _tint = _tintTo;
        _tintDuration = 0.0f;
    } else {
        _tint = Color::Lerp(_tintFrom, _tintTo, t);
    }
}

bool Graphic::Raycast(Vector2 screen, const IUiCamera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen, camera);
}

const UiVertexHelper& Graphic::mesh() {
    if (_verticesDirty || MeshIsStale()) {
        // Cleared before the build, so a change marked during it survives and triggers another
        // build on the next call.
        _verticesDirty = false;
        _mesh.Clear();
        if (rectTransform()) OnPopulateMesh(_mesh);
        // Modifiers run in component order, each working on the previous one's result, so
        // reordering components can change the mesh.
        for (const auto& c : gameObject()->components()) {
            auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
            auto* behaviour = dynamic_cast<Behaviour*>(c.get());
            if (modifier && (!behaviour || behaviour->isActiveAndEnabled())) modifier->ModifyMesh(_mesh);
        }
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(UiVertexHelper& mesh) {
    AddRectQuad(mesh, rectTransform()->rect(), Rect{0, 0, 1, 1}, Color32::From(_color));
}

// The rectangle already asked the layout to run again; only the mesh follows here.
void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Only the layout needs to hear of this; OnEnable marks the mesh dirty again.
    SetLayoutDirty();
}

void AddRectQuad(UiVertexHelper& mesh, const Rect& r, const Rect& uv, Color32 color) {
    UiMeshVertex q[4];
    // Positions and uvs must list the corners in the same order, or the texture would appear
    // turned or mirrored.
    q[0].position = {r.xMin(), r.yMin(), 0.0f};
    q[1].position = {r.xMin(), r.yMax(), 0.0f};
    q[2].position = {r.xMax(), r.yMax(), 0.0f};
    q[3].position = {r.xMax(), r.yMin(), 0.0f};
    q[0].uv = {uv.xMin(), uv.yMin()};
    q[1].uv = {uv.xMin(), uv.yMax()};
    q[2].uv = {uv.xMax(), uv.yMax()};
    q[3].uv = {uv.xMax(), uv.yMin()};
    for (UiMeshVertex& v : q) v.color = color;
    mesh.AddQuad(q);
}

}  // namespace Engine
