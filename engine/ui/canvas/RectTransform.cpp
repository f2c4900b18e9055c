/*
 * Derives an element's rectangle and local position from its anchored pose, and keeps the two in
 * step. The setters change the stored pose and then call Apply, which writes the local position
 * and, if the rectangle changed, works down through the children before notifying behaviours and
 * layout. A local position written from elsewhere takes the opposite path and is converted back to
 * an anchored position. The _writing flag separates the two directions.
 */
#include "engine/ui/canvas/RectTransform.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

// With a parent 400 wide, anchors 0.25 and 0.75 and a size delta of 20, the width is 200 + 20 =
// 220; a pivot of 0.5 puts the left edge at -110. The parent's rectangle is worked out afresh up
// the chain on each call.
Rect RectTransform::rect() const {
    Rect pr = parentRect();
    Vector2 size = Vector2(pr.width, pr.height) * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return Vector2(pr.x, pr.y) + Vector2(pr.width, pr.height) * anchor;
}

void RectTransform::Apply() {
    Rect pr = parentRect();
    Vector2 at = AnchorReference(pr) + _anchoredPosition;
    Vector3 local = localPosition();
    if (local.x != at.x || local.y != at.y) {
        // Keeps OnLocalPositionWritten from recomputing the anchored position out of our own
        // write.
        _writing = true;
        SetLocalPosition({at.x, at.y, local.z});
        _writing = false;
    }
    Rect now = rect();
    // A mere move ends here: children are placed relative to this rectangle, so they follow
    // without being re-placed. A pivot change does pass, as it shifts the rectangle's origin.
    if (now == _appliedRect) return;
    // Stored before anyone is told, so a nested Apply that finds the same rectangle stops early.
    _appliedRect = now;
    GameObject* go = gameObject();
    if (!go) return;
    // Children are placed before behaviours are notified, and even while the object is inactive.
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
    }
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled())
            b->OnRectTransformDimensionsChange();
    }
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnLocalPositionWritten() {
    if (_writing) return;
    Vector3 local = localPosition();
    _anchoredPosition = Vector2(local.x, local.y) - AnchorReference(parentRect());
}

void RectTransform::OnParentChanged() {
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    _anchoredPosition = {v.x, v.y};
    Vector3 local = localPosition();
    if (local.z != v.z) {
        // Apply preserves z, so z is written here. Without the flag, this write of the old x and y
        // would overwrite the new anchored position.
        _writing = true;
        SetLocalPosition({local.x, local.y, v.z});
        _writing = false;
    }
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Apply();
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, so the other corner stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    _sizeDelta -= delta;
    _anchoredPosition += delta * (Vector2(1.0f) - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    _sizeDelta += delta;
    _anchoredPosition += delta * _pivot;
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = parentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    // The anchors' span already supplies part of the size: for 300 units in a 400-wide parent with
    // anchors 0.25 and 0.75, the delta is 300 - 200 = 100.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // Places the pivot so that the near edge lies at the inset. From the right, inset 10, size 100
    // and pivot 0.5 give -60, and the right edge lands at -10.
    _anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    Apply();
}

}  // namespace Engine
