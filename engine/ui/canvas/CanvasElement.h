#pragma once
// Something that takes part in the canvas update before drawing: it is called at the stages of
// the layout pass it registered for (UiSystem::RegisterForRebuild), then told the pass ended.

namespace Engine {

class Component;

enum class CanvasUpdate { PreLayout, Layout, PostLayout };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate stage) = 0;
    virtual void LayoutComplete() {}
    // The component that owns the element (a destroyed owner drops it from the queue).
    virtual Component* owner() = 0;
};

}  // namespace Engine
