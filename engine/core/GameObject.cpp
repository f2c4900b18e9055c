#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    _transform = transform.get();
    Attach(std::move(transform), false);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith<Transform>(std::move(name), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    auto* go = new GameObject(std::move(name), std::move(transform));
    Scene::Current().AdoptNew(go, parent);
    return go;
}

GameObject::~GameObject() = default;

// The owner is set before the scene hears of the component, so registration and hooks can already
// reach the GameObject. The raw pointer stays good after the move because the vector holds the
// component by unique_ptr, even when it grows. Behaviours are registered whether or not the object
// is active.
void GameObject::Attach(std::unique_ptr<Component> component, bool runHooks) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) Scene::Current().RegisterBehaviour(behaviour);
    if (runHooks && _activeInHierarchy) Scene::Current().ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the flag changes, so RefreshActivation can tell a real transition. Under an
    // inactive parent both states are false and no hook runs.
    bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActivation(was);
}

int GameObject::ChildObjectCount() const {
    return _transform->childCount();
}

GameObject* GameObject::ChildObject(int index) const {
    return _transform->children()[static_cast<std::size_t>(index)]->gameObject();
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->parent();
    return parent ? parent->gameObject() : nullptr;
}

bool GameObject::ParentActive() const {
    Transform* p = _transform->parent();
    // A root has no parent to hold it back, so it counts as having an active one unless it is the
    // template store.
    return p ? p->gameObject()->_activeInHierarchy : !_isTemplateStore;
}

void GameObject::RefreshActivation(bool wasActiveInHierarchy) {
    bool now = _activeSelf && ParentActive() && !_isTemplateStore;
    if (now != wasActiveInHierarchy) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool active) {
    // Recursive and index-based so that hooks may add components or children, or change
    // activation below, without invalidating the walk (and without allocating).
    _activeInHierarchy = active;
    Scene& scene = Scene::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_activeInHierarchy != active) return;  // a hook changed our state: it handled the rest
        if (active) {
            scene.ActivateComponent(_components[i].get());
        } else {
            scene.DeactivateComponent(_components[i].get());
        }
    }
    for (std::size_t i = 0; i < _transform->children().size(); ++i) {
        GameObject* child = _transform->children()[i]->gameObject();
        // A child switched off by its own flag is already inactive, so it compares equal here and
        // its whole subtree is skipped when the parent comes on.
        bool childShould = active && child->_activeSelf;
        if (child->_activeInHierarchy != childShould) child->PropagateActivation(childShould);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be in 0..31, got " + std::to_string(layer) + " for '" + name() + "'");
        return;
    }
    if (layer != _layer) ++s_layerVersion;
    _layer = layer;
}

GameObject* GameObject::Find(const std::string& name) {
    return Scene::Current().FindObject([&](GameObject* go) { return go->name() == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return Scene::Current().FindObject([&](GameObject* go) { return go->_tag == tag; });
}

// ---- Component members that need GameObject ----------------------------------------------

Transform* Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}
const std::string& Component::name() const {
    return _gameObject->name();
}
void Component::SetName(std::string name) {
    _gameObject->SetName(std::move(name));
}
bool Component::isActiveAndEnabled() const {
    return _gameObject && _gameObject->activeInHierarchy();
}

}  // namespace Engine
