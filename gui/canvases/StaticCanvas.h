#pragma once
// The root canvas of every window and of the modal blocker. It carries the full-screen fade
// group, gives dialogs their base sorting order, and makes its windows non-interactive while an
// "Open" or "Close" state of one of their state machines is playing (or while input is blocked).
//
// The tracked state machines are gathered again whenever the set of direct children changes
// (not only their number: a close and an open in one frame keep the count); on that frame
// interactivity is left as it was. The first static canvas wins; a second destroys itself.

#include <vector>

#include "common/core/Singleton.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "gui/canvases/CanvasBase.h"

namespace Brimlow::Gui::Canvases {

class StaticCanvas : public CanvasBase {
public:
    StaticCanvas();
    StaticCanvas(const StaticCanvas& other);

    static StaticCanvas* Instance() { return Live::Get(); }

    // Authored: the fade overlay (alpha, blocks pointer input).
    Engine::Ref<Engine::CanvasGroup> fadeCanvasGroup;

    Engine::CanvasGroup* FadeCanvasGroup() const { return fadeCanvasGroup.Get(); }
    void SetInputBlock(bool blocked) { _inputBlocked = blocked; }
    Engine::Vector2 ReferenceResolution();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(fadeCanvasGroup); }

private:
    bool ChildrenChanged();
    void RebuildTracked();
    bool AnyTrackedStatePlaying() const;

    using Live = Quillon::Common::InfoSystems::SystemImplementation::SingleInstance<StaticCanvas>;
    bool _inputBlocked = false;
    int trackedStates[2];
    std::vector<Engine::Ref<Engine::Animator>> currentStateMachines;
    std::vector<int> _childIds;  // instance ids of the direct children at the last rebuild
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Brimlow::Gui::Canvases
