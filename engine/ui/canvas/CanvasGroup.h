#pragma once
// Alpha and input switches for a whole subtree. Effective values combine every enabled group
// from an object up to the root (alpha multiplies; interactable and blocksRaycasts must all be
// true), stopping after a group that ignores its parents.

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GameObject;

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Math::Clamp01(alpha); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float _alpha = 1.0f;
};

}  // namespace Engine
