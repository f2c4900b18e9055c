#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {
namespace {

// Calls fn on each component of the object that is a T and active (components that are not
// behaviours always are). Walks the component list in place: a layout pass allocates nothing.
template <class T, class Fn>
bool ForEachActive(const RectTransform* rect, Fn&& fn) {
    bool any = false;
    for (const auto& c : rect->gameObject()->components()) {
        auto* typed = dynamic_cast<T*>(c.get());
        if (!typed) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        any = true;
        fn(typed);
    }
    return any;
}

template <class T>
bool HasActive(const RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components()) {
        if (!dynamic_cast<T*>(c.get())) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

// Sizes of the children first: a group's sizes are made of its children's.
void CalculateInputs(RectTransform* rect, int axis) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    if (HasActive<ILayoutGroup>(rect)) {
        for (Transform* child : rect->children()) {
            if (auto* rt = dynamic_cast<RectTransform*>(child)) CalculateInputs(rt, axis);
        }
    }
    ForEachActive<ILayoutElement>(rect, [axis](ILayoutElement* e) {
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    });
}

// Own size first (self controllers), then the children's placement, then theirs.
void Control(RectTransform* rect, int axis) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    auto set = [axis](ILayoutController* c) {
        if (axis == 0) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    };
    // Self controllers first, each group in component order.
    bool any = ForEachActive<ILayoutSelfController>(rect, set);
    any |= ForEachActive<ILayoutController>(rect, [&set](ILayoutController* c) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) set(c);
    });
    if (!any) return;
    for (Transform* child : rect->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) Control(rt, axis);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !Runtime::HasCurrent()) return;
    UiSystem& ui = Service<UiSystem>();
    if (ui.isRebuildingLayout()) return;
    RectTransform* root = rect;
    for (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && HasActive<ILayoutGroup>(parent);
         parent = dynamic_cast<RectTransform*>(parent->parent())) {
        root = parent;
    }
    if (root == rect && !HasActive<ILayoutController>(rect)) return;
    ui.QueueLayoutRoot(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    UiSystem::LayoutScope scope(Service<UiSystem>());
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        Control(root, axis);
    }
}

}  // namespace Engine
