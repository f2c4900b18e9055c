#pragma once
// The loaded scene: root objects in order, the persistent roots that survive scene loads, the
// hidden store of templates, every behaviour in creation order (the order the frame loop calls
// them), and the queue of deferred destroys. One per Runtime; `Scene::Current()` is the running one.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();

    const std::vector<GameObject*>& roots() const { return _roots; }

    // Deep-clones `original` under `parent` (a root when null), keeping its local pose. References
    // that point inside the cloned tree are moved onto the clone. For an active original the
    // clone's Awake and OnEnable hooks run inside the call.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // A new template: an inactive tree held outside the scene, for Instantiate and the pools.
    GameObject* CreateTemplate(const std::string& name);
    // The same with a Transform of type TTransform (interface templates use RectTransform).
    template <class TTransform>
    GameObject* CreateTemplateWith(const std::string& name);
    bool IsTemplate(const GameObject* object) const;
    Transform* TemplateStoreTransform() const;

    // Destroys every root that was not marked to survive scene loads.
    void UnloadScene();
    // Destroys every object, persistent ones and templates included (the Runtime's teardown,
    // while the scene is still current so that hooks can reach it).
    void DestroyAll();

    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    GameObject* FindObject(const std::function<bool(GameObject*)>& match) const;

    // The frame loop's passes over behaviours, in creation order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    // Deferred destroys that are due (timed ones by scaled time), then drops dead behaviour slots.
    void FlushDestroys(double now);
    // Calls fn on every live, active-and-enabled behaviour in creation order.
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);

    // Internal: used by Object, GameObject, Transform.
    void QueueDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void MarkPersistent(GameObject* root);
    void AddRoot(GameObject* root);
    void RemoveRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;
    void SetRootIndex(GameObject* root, int index);
    void RegisterBehaviour(Behaviour* behaviour);
    // Places a newly built object (a root when parent is null) and runs its activation hooks.
    void AdoptNew(GameObject* go, Transform* parent);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);

private:
    struct PendingDestroy {
        Ref<Object> object;
        double due = 0.0;
    };
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* component);
    void RunDestroyHooks(GameObject* go);
    void DeleteTree(GameObject* go);
    void UnregisterBehaviour(Behaviour* behaviour);
    GameObject* CloneTree(const GameObject* source, CloneMap& map);
    void RemapTree(GameObject* clone, const CloneMap& map);

    std::vector<GameObject*> _roots;
    GameObject* _templateStore = nullptr;
    std::vector<Behaviour*> _behaviours;       // null where destroyed, compacted after the frame
    std::vector<Behaviour*> _frameBehaviours;  // the same, less those their systems drive
    bool _behavioursHaveHoles = false;
    std::vector<PendingDestroy> _pendingDestroys;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <class T>
T* Scene::FindObjectOfType() const {
    // No list of finds: controls and managers ask for the scene's managers in play.
    for (GameObject* root : _roots) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    for (GameObject* root : _roots) root->GetComponentsInChildren(found);
    return found;
}

// Scene-wide search for an active component of type T (the first in hierarchy order).
template <class T>
T* FindObjectOfType() {
    return Scene::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Scene::Current().FindObjectsOfType<T>();
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return Scene::Current().Instantiate(original, parent);
}
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    if (!originalComponent) return nullptr;
    GameObject* clone = Scene::Current().Instantiate(originalComponent->gameObject(), parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

template <class TTransform>
GameObject* Scene::CreateTemplateWith(const std::string& name) {
    return GameObject::CreateWith<TTransform>(name, TemplateStoreTransform());
}

}  // namespace Engine
