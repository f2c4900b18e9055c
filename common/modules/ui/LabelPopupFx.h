#pragma once
// A label that pops in each time it is enabled: from `startScale` to full size with an overshoot
// over `animationTime`, stays `showDuration` seconds, shrinks to nothing over `animationTime`
// and switches its object off. Scaled seconds.

#include "engine/core/Behaviour.h"
#include "engine/rx/Disposable.h"

namespace Quillon::Common::Modules::UI {

class LabelPopupFx : public Engine::Behaviour {
public:
    LabelPopupFx() = default;
    LabelPopupFx(const LabelPopupFx& other)
        : Engine::Behaviour(other),
          animationTime(other.animationTime),
          showDuration(other.showDuration),
          startScale(other.startScale) {}

    // Authored.
    float animationTime = 0.5f;  // seconds, each way
    float showDuration = 1.0f;   // seconds at full size
    float startScale = 0.3f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopOut();

    Engine::Rx::Disposable _showTimer;
};

}  // namespace Quillon::Common::Modules::UI
