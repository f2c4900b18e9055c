#pragma once
// Base of every window controller: shows, hides and cross-fades the canvas group of its scene
// object. The cross-fade runs on unscaled time, so a window opens and closes while the game is
// paused (time scale 0).
//
// Invariant: a new cross-fade stops every routine of this component first (timing helpers and a
// window's clip wait included), so at most one fade drives the alpha.

#include <functional>

#include "engine/ui/canvas/CanvasGroup.h"
#include "gui/BaseSceneObject.h"

namespace Brimlow::Gui::Transitions {

class UICanvasGroupBase : public BaseSceneObject {
public:
    enum class TransitionType { MoveTowards = 0, Lerp = 1 };

    // Authored.
    float m_HideAlpha = 0.0f;                       // alpha of a group hidden but not completely; visible above it
    Engine::Ref<Engine::CanvasGroup> m_AlphaGroup;  // the group faded; this object's own when empty

    Engine::CanvasGroup* AlphaGroup();
    bool Visible();
    bool InTransition();
    virtual void SetVisible(bool value, bool affectRaycasts, bool hideCompletely);

    // `to` alpha 0..1; `speed` alpha units per real second (MoveTowards) or fraction of the
    // remaining distance per real second (Lerp); `delay` real seconds (0 still waits a frame).
    Engine::Coroutine CrossFadeAlpha(float to, float speed, float delay, Action finished);
    Engine::Coroutine CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                     Action finished);

    // The alpha one step of `seconds` moves from `from` toward `to` (errors give 0).
    static float NextAlpha(TransitionType type, float from, float to, float speed, float seconds);

protected:
    UICanvasGroupBase() = default;
    UICanvasGroupBase(const UICanvasGroupBase& other)
        : BaseSceneObject(other), m_HideAlpha(other.m_HideAlpha), m_AlphaGroup(other.m_AlphaGroup) {}
    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(m_AlphaGroup); }

private:
    Engine::Routine CrossFade(float to, float speed, float delay, TransitionType type, Action finished);
};

}  // namespace Brimlow::Gui::Transitions
