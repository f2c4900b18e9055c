/*
 * Gathers the children a layout group has to place and gives subclasses the arithmetic for placing
 * them. The horizontal input step rebuilds the child list and stores a hash of it; the later steps
 * of the pass work from that list, and CheckChildren compares the hash with the current children
 * to notice changes between passes. Changed settings, enabling and disabling all end in SetDirty,
 * which hands the rectangle to LayoutRebuilder.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {
namespace {

bool IgnoresLayout(const GameObject* go) {
    for (const auto& c : go->components()) {
        auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
        if (!ignorer || !ignorer->ignoreLayout()) continue;
        // A disabled behaviour's request does not count; a component that is no Behaviour has no
        // enabled state, so its request does.
        auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // Without an object or a RectTransform there is nothing to queue, and the setting is just
    // stored.
    if (gameObject() && rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    Service<UiSystem>().AddLayoutGroup(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The UI system may not exist here, so it is looked up in a way that can return null.
    if (UiSystem* ui = FindService<UiSystem>()) ui->RemoveLayoutGroup(this);
    SetDirty();
}

// Has to run before anything reads the child list in a pass: the vertical steps reuse what is
// collected here.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject()->activeInHierarchy() || IgnoresLayout(rt->gameObject())) continue;
        _rectChildren.push_back(rt);
    }
    _childrenSignature = ChildrenSignature();
}

// Must skip exactly the children that CalculateLayoutInputHorizontal skips, or CheckChildren would
// keep seeing a change. With no children it returns the nonzero seed, which differs from the
// initial 0, so a check before the first pass marks the layout dirty.
std::uint64_t LayoutGroup::ChildrenSignature() const {
    // Order-sensitive hash over the children that would be placed.
    std::uint64_t h = 1469598103934665603ull;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject()->activeInHierarchy() || IgnoresLayout(rt->gameObject())) continue;
        h = (h ^ static_cast<std::uint64_t>(rt->GetInstanceID())) * 1099511628211ull;
    }
    return h;
}

void LayoutGroup::CheckChildren() {
    if (ChildrenSignature() != _childrenSignature) SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Relies on the anchors being numbered row by row from the top, three to a row: value 5 gives 5 %
// 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The full rectangle with the padding still in it, which is why GetStartOffset adds the padding to
// the required space.
float LayoutGroup::innerSize(int axis) const {
    Rect r = rectTransform()->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    // In a width of 200 with padding 10 left and 20 right, content of 100 leaves 70, so centred it
    // starts at 10 + 35 = 45. Content that is too large makes this negative, and centred or
    // right-aligned content then moves back towards or past the left edge.
    float surplus = innerSize(axis) - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position,
                                         size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child->sizeDelta()[axis]);
}

}  // namespace Engine
