#pragma once
// The transform of an interface element: a rectangle placed relative to its parent's rectangle
// by anchors (fractions of the parent), a pivot (fraction of its own rectangle), an anchored
// position (pivot from the anchor reference point, local units) and a size delta (size beyond
// the anchors' span). The stored anchored pose is the truth; the Transform's local position is
// kept equal to the pivot's point in the parent's space, so under an overlay canvas the world
// position is the pivot's point in screen pixels. Create with GameObject::CreateWith<RectTransform>.

#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector3 anchoredPosition3D() const { return {_anchoredPosition.x, _anchoredPosition.y, localPosition().z}; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    // Lower-left and upper-right corners relative to their anchors (local units).
    Vector2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vector2 offsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2(1.0f) - _pivot); }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // The rectangle moves around the kept anchored position.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Own rectangle in local units, relative to the pivot.
    Rect rect() const;
    // The parent's rectangle (empty at the origin when the parent is not a RectTransform).
    Rect parentRect() const;
    // Corners bottom left, top left, top right, bottom right, in local space / in world space.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Makes the size along one axis `size` local units, keeping anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` units from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

protected:
    void OnLocalPositionWritten() override;
    void OnParentChanged() override;

private:
    // Re-derives the local position from the anchored pose; when the rectangle changed, tells
    // this object's behaviours and the layout, and re-places the child rectangles.
    void Apply();
    Vector2 AnchorReference(const Rect& parent) const;

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Rect _appliedRect;      // rect() when last applied, to tell a change of dimensions
    bool _writing = false;  // the local position is being written by Apply
};

}  // namespace Engine
