#pragma once
// Pops a list of elements up from a small scale with an overshooting ease, one after another.
// Runs on unscaled time, like every window animation.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/events/UiEvent.h"

namespace Brimlow::Gui::Transitions {

class GuiPopupTweener : public Engine::Behaviour {
public:
    GuiPopupTweener() = default;
    GuiPopupTweener(const GuiPopupTweener& other) = default;

    // Authored.
    float animationTime = 0.5f;         // seconds of the first element's tween
    float delayBetweenElements = 0.2f;  // seconds added for each next active element
    float startScale = 0.3f;            // fraction of the final scale each element starts at
    std::vector<Engine::Ref<Engine::Transform>> elements;

    Engine::UiEvent<> EffectEnded;  // raised once per element when it settles

    void StartOpenTween();
    // Completes the running tweens: every element snaps to its final scale.
    void CancelTween();

protected:
    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(elements); }

private:
    float _time = 0.0f;
};

}  // namespace Brimlow::Gui::Transitions
