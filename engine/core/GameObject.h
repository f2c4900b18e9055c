#pragma once
// A node of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// Owned by the scene; destroyed only through Object::Destroy / DestroyImmediate.
// activeInHierarchy is cached and kept true exactly when this object and all its parents are
// active (and the object is not held as a template).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace Engine {

class Transform;  // this header needs only the name: the one most files include stays light

class GameObject final : public Object {
public:
    // A new active object of the current scene: a root, or under `parent` with a zero local pose.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform of type TTransform (the interface toolkit uses RectTransform).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    Transform* transform() const { return _transform; }

    // Adds a component: on an active object its Awake and OnEnable run inside the call.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth-first, pre-order, starting with this object.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // Changes whenever an object's layer takes a new value (systems filing objects by layer know
    // when to look again). Process-wide.
    static std::uint64_t layerVersion() { return s_layerVersion; }
    void SetLayer(int layer);

    // Scene-wide lookups over active objects (templates excluded).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    // Created inactive and outside the scene roots; Create() or the cloner places it.
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;
    static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& original);
    void Attach(std::unique_ptr<Component> component, bool runHooks);
    // Re-evaluates activeInHierarchy after a change of activeSelf or parent and runs the hooks.
    void RefreshActivation(bool wasActiveInHierarchy);
    void PropagateActivation(bool active);
    bool ParentActive() const;
    // The hierarchy walked by the templates, out of line so that they need no Transform.
    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline std::uint64_t s_layerVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplateStore = false;  // the hidden holder of templates: never active
    bool _persistent = false;
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "CreateWith needs a Transform type");
    auto transform = std::make_unique<TTransform>();
    static_cast<Component*>(transform.get())->_cloner = &GameObject::CloneAs<TTransform>;
    return CreateWithTransform(std::move(name), std::move(transform), parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->_cloner = &GameObject::CloneAs<T>;
    Attach(std::move(component), true);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
        if (T* found = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (int i = 0, n = ChildObjectCount(); i < n; ++i) ChildObject(i)->GetComponentsInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
