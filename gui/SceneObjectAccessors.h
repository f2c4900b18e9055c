#pragma once
// The cached accessors shared by the framework's scripted bases: this component's scene object,
// its transform (and that transform as a rectangle transform), and its animation state machine.
// Host is the engine component class the base derives from (a Behaviour, or the UI toolkit's
// event trigger); the accessors are mixed in on top of it.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "gui/CachedComponent.h"

namespace Brimlow::Gui {

template <class Host>
class SceneObjectAccessors : public Host {
public:
    Engine::GameObject* ThisSceneObject() {
        if (Engine::GameObject* live = _sceneObject.Get()) return live;
        _sceneObject.Reset(this->gameObject());
        return _sceneObject.Get();
    }
    Engine::Transform* ThisTransform() {
        if (Engine::Transform* live = _transform.Get()) return live;
        _transform.Reset(this->transform());
        return _transform.Get();
    }
    // Not cached apart from the transform: empty when the transform is not a rectangle transform.
    Engine::RectTransform* ThisRectangleTransform() { return dynamic_cast<Engine::RectTransform*>(ThisTransform()); }
    Engine::Animator* ThisAnimationController() { return _animationController.Get(*this); }

protected:
    SceneObjectAccessors() = default;
    // A clone caches its own objects: the caches start empty.
    SceneObjectAccessors(const SceneObjectAccessors& other) : Host(other) {}

private:
    Engine::Ref<Engine::GameObject> _sceneObject;
    Engine::Ref<Engine::Transform> _transform;
    CachedComponent<Engine::Animator> _animationController;
};

}  // namespace Brimlow::Gui
