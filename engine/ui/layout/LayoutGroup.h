#pragma once
// Base of the layout groups: places the active children of its rectangle (those not asking to
// be ignored) inside the padding, aligned by childAlignment when they do not fill it, and
// reports the sizes it needs to its own parent layout. Children added, removed, activated or
// reordered are noticed before the next layout pass.

#include <cstdint>
#include <vector>

#include "engine/ui/SetProperty.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/text/Text.h"

namespace Engine {

// Insets in local units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Collects the children to place; subclasses then compute their sizes.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }

    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
    // Marks the layout dirty when the set of children to place changed since the last check.
    void CheckChildren();
    void SetDirty();

    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

    // Changes a setting and asks for a layout pass if it changed.
    template <class T>
    void Set(T& field, T value) {
        if (SetProperty(field, value)) SetDirty();
    }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0, 0.5 or 1 along the axis (axis 1 counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts (from the left or the top).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places the child `position` units from the left (axis 0) or top (axis 1) edge, with a size
    // or keeping its own.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);
    float innerSize(int axis) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t ChildrenSignature() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;  // valid during a layout pass
    Vector2 _totalMin{0.0f}, _totalPreferred{0.0f}, _totalFlexible{0.0f};
    std::uint64_t _childrenSignature = 0;
};

}  // namespace Engine
