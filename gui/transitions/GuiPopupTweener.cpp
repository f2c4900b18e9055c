/*
 * Shrinks each active element and tweens it back to the scale it had, raising EffectEnded as each
 * one completes.
 */
#include "gui/transitions/GuiPopupTweener.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Brimlow::Gui::Transitions {

void GuiPopupTweener::CancelTween() {
    for (const auto& element : elements) {
        if (Engine::Transform* t = element.Get()) Engine::Tweening::Kill(t, true);
    }
}

void GuiPopupTweener::StartOpenTween() {
    // Must come first: the scale read below is taken as final, and a tween still running would
    // supply a partial one.
    CancelTween();
    _time = animationTime;
    for (const auto& element : elements) {
        Engine::Transform* t = element.Get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const Engine::Vector3 final = t->localScale();
        t->SetLocalScale(final * startScale);
        // The tweens start together but last longer in turn: 0.5, 0.7 and 0.9 seconds with the
        // defaults. Inactive elements add no time.
        Engine::Tweening::DOScale(t, final, _time)
            .SetEase(Engine::Tweening::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([this, element, final] {
                if (Engine::Transform* live = element.Get()) live->SetLocalScale(final);
                EffectEnded.Invoke();
            });
        _time += delayBetweenElements;
    }
}

}  // namespace Brimlow::Gui::Transitions
