#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along the row a
// child gets its minimum, then its preferred size as room allows, then a share of the surplus
// by flexible size; across it, the inner size clamped to its sizes. With childControl off a
// child keeps its own size; childForceExpand gives every child a flexible size of at least 1.

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    bool childForceExpandWidth() const { return _forceExpand[0]; }
    bool childForceExpandHeight() const { return _forceExpand[1]; }
    bool childControlWidth() const { return _controlSize[0]; }
    bool childControlHeight() const { return _controlSize[1]; }
    void SetChildForceExpandWidth(bool v) { Set(_forceExpand[0], v); }
    void SetChildForceExpandHeight(bool v) { Set(_forceExpand[1], v); }
    void SetChildControlWidth(bool v) { Set(_controlSize[0], v); }
    void SetChildControlHeight(bool v) { Set(_controlSize[1], v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    // Whether `axis` runs across the row (rather than along it).
    bool Across(int axis) const { return _vertical != (axis == 1); }

    bool _vertical;
    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _controlSize[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine
