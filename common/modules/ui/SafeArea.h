#pragma once
// Fits its panel to the screen's safe area once, when it is created (later changes of the safe
// area are not followed). An object without a rectangle transform is reported and removed.
// FitAnchors is the shared step: anchors that make a full-screen panel cover `area` (pixels).

#include "engine/core/Behaviour.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Quillon::Common::Modules::UI {

class SafeArea : public Engine::Behaviour {
public:
    SafeArea() = default;
    SafeArea(const SafeArea& other) : Engine::Behaviour(other) {}

    static void FitAnchors(Engine::RectTransform& panel, Engine::Rect area);

    Engine::RectTransform* panel() const { return _panel.Get(); }
    Engine::Rect safeAreaRect() const { return _safeAreaRect; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::RectTransform> _panel;
    Engine::Rect _safeAreaRect;
};

}  // namespace Quillon::Common::Modules::UI
