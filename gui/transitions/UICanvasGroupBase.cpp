/*
 * Shows, hides and fades a window through the alpha of its canvas group. CrossFadeAlpha starts the
 * CrossFade routine, which asks NextAlpha for a new value once a frame until the target is
 * reached; SetVisible sets the alpha directly.
 */
#include "gui/transitions/UICanvasGroupBase.h"

#include <cmath>

#include "common/log/BrimlowLog.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Brimlow::Gui::Transitions {

using Utils::BrimlowLog;

// Finds or adds the group on demand and remembers it, so even the queries Visible and InTransition
// can add a component.
Engine::CanvasGroup* UICanvasGroupBase::AlphaGroup() {
    if (Engine::CanvasGroup* group = m_AlphaGroup.Get()) return group;
    Engine::CanvasGroup* own = GetComponent<Engine::CanvasGroup>();
    if (!own) own = gameObject()->AddComponent<Engine::CanvasGroup>();
    m_AlphaGroup.Reset(own);
    return own;
}

bool UICanvasGroupBase::Visible() {
    return gameObject()->activeSelf() && AlphaGroup()->alpha() > m_HideAlpha;
}

bool UICanvasGroupBase::InTransition() {
    const float alpha = AlphaGroup()->alpha();
    return gameObject()->activeSelf() && m_HideAlpha < alpha && alpha < 1.0f;
}

// Changes alpha and raycasts but not the object's active flag; hideCompletely counts just when
// hiding.
void UICanvasGroupBase::SetVisible(bool value, bool affectRaycasts, bool hideCompletely) {
    Engine::CanvasGroup* group = AlphaGroup();
    group->SetAlpha(value ? 1.0f : (hideCompletely ? 0.0f : m_HideAlpha));
    if (affectRaycasts) group->blocksRaycasts = value;
}

Engine::Coroutine UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, Action finished) {
    return CrossFadeAlpha(to, speed, delay, TransitionType::MoveTowards, std::move(finished));
}

Engine::Coroutine UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                                    Action finished) {
    // Keeps two fades from writing the same alpha, but stops this component's other routines as
    // well.
    StopAllCoroutines();
    if (!gameObject()->activeInHierarchy()) {
        // No routine can run on an inactive window: land on the target at once.
        AlphaGroup()->SetAlpha(to);
        if (finished) finished();
        return {};
    }
    return StartCoroutine(CrossFade(to, speed, delay, transitionType, std::move(finished)));
}

// From 0.2 to 1 at speed 5 over 0.1 s, MoveTowards takes a fixed step of 0.5 to 0.7, while Lerp
// covers half the distance, to 0.6.
float UICanvasGroupBase::NextAlpha(TransitionType type, float from, float to, float speed, float seconds) {
    switch (type) {
        case TransitionType::MoveTowards: {
            const float step = seconds * speed;
            if (std::fabs(to - from) <= step) return to;
            return from + (to > from ? step : -step);
        }
        case TransitionType::Lerp:
            return from + (to - from) * Engine::Math::Clamp01(seconds * speed);
    }
    BrimlowLog::LogErrorFormat("Invalid transition type {0}", static_cast<int>(type));
    return 0.0f;
}

Engine::Routine UICanvasGroupBase::CrossFade(float to, float speed, float delay, TransitionType type, Action finished) {
    co_await Engine::WaitForSecondsRealtime{delay};
    Engine::CanvasGroup* group = AlphaGroup();
    while (true) {
        // Lerp closes just a part of the gap in a short frame, so the last 0.01 is snapped. A fade
        // already at its target finishes here right after the delay.
        if (std::fabs(group->alpha() - to) <= 0.01f) {
            group->SetAlpha(to);
            if (finished) finished();
            co_return;
        }
        group->SetAlpha(NextAlpha(type, group->alpha(), to, speed, Engine::Time::unscaledDeltaTime()));
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace Brimlow::Gui::Transitions
