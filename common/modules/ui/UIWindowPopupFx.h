#pragma once
// A window whose elements pop in together, each a little slower than the one before:
// StartFx scales every active element from `startScale` times its size back to its size with
// an overshoot, the first over `animationTime`, each later one `delayBetweenElements` longer.
// EffectEnded is raised as each element lands. Scaled seconds.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Transform.h"

namespace Quillon::Common::Modules::UI {

class UIWindowPopupFx : public Engine::Behaviour {
public:
    UIWindowPopupFx() = default;
    UIWindowPopupFx(const UIWindowPopupFx& other)
        : Engine::Behaviour(other),
          animationTime(other.animationTime),
          delayBetweenElements(other.delayBetweenElements),
          startScale(other.startScale),
          elements(other.elements) {}

    // Authored.
    float animationTime = 0.5f;         // seconds, the first element
    float delayBetweenElements = 0.2f;  // seconds added for each further element
    float startScale = 0.3f;            // times each element's own scale
    std::vector<Engine::Ref<Engine::Transform>> elements;

    Engine::ListenerList<> EffectEnded;  // once per element that lands

    // Running pop-ins are first snapped to their end (their completion runs).
    void StartFx();
    void CancelFx();

protected:
    // Running pop-ins land first: their completions call back into this component.
    void OnDestroy() override { CancelFx(); }

private:
    float _time = 0.0f;
};

}  // namespace Quillon::Common::Modules::UI
