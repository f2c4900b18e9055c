/*
 * Answers alpha, interaction and raycast questions for an object by walking up its ancestors, with
 * a callback per question deciding whether to continue; a null object gives 1 or true.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// Calls fn on each enabled group from `object` up, until fn answers false or a group ignores
// its parents.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn fn) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            // The group is applied before ignoreParentGroups is read, so it still counts itself.
            if (!fn(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment doubles as the callback's answer, so the first false ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace Engine
