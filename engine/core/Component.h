#pragma once
// A part attached to a GameObject. The scene calls its lifecycle hooks: Awake once, the first
// time its object is active; OnEnable/OnDisable as it becomes active and enabled or stops being so;
// OnDestroy once, if Awake ran. Components are created only through GameObject::AddComponent.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Whether the component takes part in the scene now (object active, and enabled for behaviours).
    virtual bool isActiveAndEnabled() const;

    // The type's readable name (for logs).
    std::string TypeName() const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After cloning: move references that point into the original tree onto the clone's tree.
    virtual void RemapReferences(const CloneMap&) {}
    // Whether OnEnable should run when the object is active (behaviours answer with `enabled`).
    virtual bool WantsEnable() const { return true; }

private:
    friend class GameObject;
    friend class Scene;
    friend struct HookCaller;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    bool _awoken = false;
    bool _enableHookCalled = false;  // OnEnable ran and OnDisable has not since
    bool _destroying = false;
};

}  // namespace Engine
