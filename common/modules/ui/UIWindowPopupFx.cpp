/*
 * Starts all pop-ins at once with growing durations, using each element's current scale as its
 * target.
 */
#include "common/modules/ui/UIWindowPopupFx.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Quillon::Common::Modules::UI {

namespace Tw = Engine::Tweening;

void UIWindowPopupFx::StartFx() {
    // Landing running pop-ins first restores full scales; otherwise a restart would take a
    // half-grown scale as the target.
    CancelFx();
    _time = animationTime;
    for (const auto& ref : elements) {
        Engine::Transform* element = ref.Get();
        if (!element || !element->gameObject()->activeInHierarchy()) continue;
        const Engine::Vector3 size = element->localScale();
        element->SetLocalScale(size * startScale);
        Engine::Ref<Engine::Transform> alive = element;
        Tw::DOScale(element, size, _time).SetEase(Tw::Ease::OutBack).OnComplete([this, alive, size] {
            if (Engine::Transform* t = alive.Get()) t->SetLocalScale(size);
            EffectEnded.Dispatch();
        });
        // The defaults give 0.5, 0.7 and 0.9 s; skipped elements add nothing.
        _time += delayBetweenElements;
    }
}

void UIWindowPopupFx::CancelFx() {
    for (const auto& ref : elements) {
        if (Engine::Transform* element = ref.Get()) Tw::Kill(element, true);
    }
}

}  // namespace Quillon::Common::Modules::UI
