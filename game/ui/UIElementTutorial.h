#pragma once
// The controls tutorial shown at the start of the first level: a finger drawn moving on a figure
// eight, "HOLD" until the first touch starts and "RELEASE" until the first touch ends.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {
class Text;
}

namespace Rooftop::Ui {

class UIElementTutorial : public Engine::Behaviour {
public:
    UIElementTutorial() = default;
    UIElementTutorial(const UIElementTutorial&) = default;

    Engine::Ref<Engine::RectTransform> _fingerTransform;
    float _lemniscateRadius = 300.0f;  // reference units
    float _heightCoef = 1.0f;          // vertical squash of the figure eight
    float _speedCoef = 2.0f;           // radians of the curve parameter per second of game time
    Engine::Ref<Engine::Text> HoldLabel;
    Engine::Ref<Engine::Text> ReleaseLabel;  // shown once the first touch has started
    Engine::Ref<Engine::Transform> InfinityHand;

    // Activates the tutorial with "HOLD" showing and "RELEASE" waiting for the first touch.
    void Show();

    // The finger's local position at curve parameter `t` (radians).
    static Engine::Vector3 LemniscatePoint(float t, float radius, float heightCoef);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnInputStart(Engine::Vector3 aimPoint, bool hitTarget);
    void OnInputEnd(Engine::Vector3 aimPoint, bool hitTarget);
};

}  // namespace Rooftop::Ui
