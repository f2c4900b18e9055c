/*
 * Grow, hold and shrink are chained through completion callbacks, the last of which deactivates
 * the object.
 */
#include "common/modules/ui/LabelPopupFx.h"

#include "engine/core/GameObject.h"
#include "engine/rx/TimeStreams.h"
#include "engine/tween/Tweens.h"

namespace Quillon::Common::Modules::UI {

namespace Tw = Engine::Tweening;

void LabelPopupFx::OnEnable() {
    // A tween still running on this transform would compete with the new one for the scale.
    Tw::Kill(transform());
    transform()->SetLocalScale(Engine::Vector3(startScale));
    Tw::DOScale(transform(), 1.0f, animationTime).SetEase(Tw::Ease::OutBack).OnComplete([this] {
        _showTimer = Engine::Rx::Timer(showDuration).Subscribe([this](Engine::Rx::Unit) { PopOut(); });
    });
}

void LabelPopupFx::OnDisable() {
    // Both are stopped because either could be the pending stage, and their callbacks use this
    // component.
    _showTimer.Dispose();
    Tw::Kill(transform());
}

void LabelPopupFx::PopOut() {
    Tw::DOScale(transform(), 0.0f, animationTime).SetEase(Tw::Ease::InBack).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}

}  // namespace Quillon::Common::Modules::UI
