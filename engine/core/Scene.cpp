/*
 * Takes game objects through their life, from joining the tree and waking, through the per-frame
 * hooks, to destruction or cloning. ActivateComponent and DeactivateComponent pair the enable
 * hooks, and the Run passes walk lists of registered behaviours. Hooks may create or destroy
 * objects during a pass, so a removed behaviour leaves a null slot that FlushDestroys closes at
 * the end of the frame. Destruction runs the hooks of a whole tree before it frees any of it, and
 * cloning copies a whole tree before it remaps references and wakes the result.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/ClockDue.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Hooks never throw across components: a failure is logged and the caller carries on.
template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::Write(LogType::Exception,
                     std::string(hook) + " of " + c->TypeName() + " on '" + c->name() + "' failed: " + e.what());
    }
}

// Drops the null slots of a behaviour list, keeping the order, and renumbers each behaviour's slot.
void CloseHoles(std::vector<Behaviour*>& list, std::size_t Behaviour::*slot) {
    // Packs in place: `next` never passes the slot being read. [A, null, B] becomes [A, B], and
    // B's stored slot goes from 2 to 1. The member pointer lets both behaviour lists share this
    // code.
    std::size_t next = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        b->*slot = next;
        list[next++] = b;
    }
    list.resize(next);
}

}  // namespace

// Hook dispatch needs access to protected members; this struct is the one friend that calls them.
struct HookCaller {
    static void Awake(Component* c) {
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    static void OnEnable(Component* c) {
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
    static void OnDisable(Component* c) {
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    static void OnDestroy(Component* c) {
        Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    static void Remap(Component* c, const CloneMap& m) { c->RemapReferences(m); }
    static bool WantsEnable(const Component* c) { return c->WantsEnable(); }
    static void Start(Behaviour* b) {
        Guarded(b, "Start", [&] { b->Start(); });
    }
    static void Update(Behaviour* b) {
        Guarded(b, "Update", [&] { b->Update(); });
    }
    static void LateUpdate(Behaviour* b) {
        Guarded(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
    static void FixedUpdate(Behaviour* b) {
        Guarded(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
};

Scene::Scene() {
    // The store is not passed to AdoptNew and so does not join the roots here. Walks over the
    // roots, such as FindObject and UnloadScene, therefore leave templates out.
    _templateStore = new GameObject("Templates", std::make_unique<Transform>());
    _templateStore->_isTemplateStore = true;
}

Scene::~Scene() {
    DestroyAll();
}

// Takes the last root anew each time, because destroy hooks may change the list. Persistent roots
// go too, then the template store. A second call finds nothing left to do.
void Scene::DestroyAll() {
    while (!_roots.empty()) DestroyGameObject(_roots.back());
    if (_templateStore) {
        DestroyGameObject(_templateStore);
        _templateStore = nullptr;
    }
}

Scene& Scene::Current() {
    return Runtime::Current().scene();
}

// ---- roots -------------------------------------------------------------------------------

void Scene::AddRoot(GameObject* root) {
    if (std::find(_roots.begin(), _roots.end(), root) == _roots.end()) _roots.push_back(root);
}

void Scene::RemoveRoot(GameObject* root) {
    // From the back: the newest roots (spawned figures, effects) leave most often, and a scene
    // torn down goes last root first, so this finds its root at once instead of after all others.
    auto it = std::find(_roots.rbegin(), _roots.rend(), root);
    // A reverse iterator's base() points one past its element, hence the std::next. For [A, B, C]
    // and root C this erases index 2. A root that is not listed changes nothing.
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
}

int Scene::RootIndex(const GameObject* root) const {
    auto it = std::find(_roots.begin(), _roots.end(), root);
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

// The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A]. Values
// out of range are clamped to the ends.
void Scene::SetRootIndex(GameObject* root, int index) {
    RemoveRoot(root);
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, root);
}

void Scene::MarkPersistent(GameObject* go) {
    // UnloadScene checks the flag on roots alone, so on a child it would have no effect.
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + go->name() + "'");
        return;
    }
    go->_persistent = true;
}

void Scene::AdoptNew(GameObject* go, Transform* parent) {
    if (parent) {
        go->_transform->_parent = parent;
        parent->InsertChild(go->_transform, parent->childCount());
    } else {
        AddRoot(go);
    }
    go->_transform->MarkDirty();
    go->_transform->OnParentChanged();
    // Activation comes last, so the hooks it sets off find the object already under its parent or
    // among the roots.
    go->RefreshActivation(false);
}

bool Scene::IsTemplate(const GameObject* go) const {
    // The store itself does not count as a template, only what lies below it.
    return go && _templateStore && go != _templateStore && go->transform()->IsChildOf(_templateStore->transform());
}

Transform* Scene::TemplateStoreTransform() const {
    return _templateStore->transform();
}

GameObject* Scene::CreateTemplate(const std::string& name) {
    return GameObject::Create(name, _templateStore->transform());
}

void Scene::UnloadScene() {
    // Collected first, because destroying a root changes the list being walked.
    std::vector<GameObject*> doomed;
    for (GameObject* root : _roots) {
        if (!root->_persistent) doomed.push_back(root);
    }
    for (GameObject* go : doomed) DestroyGameObject(go);
}

// Searches depth first, parent before children, roots in order, and returns the first match or
// null. An inactive object hides its whole subtree.
GameObject* Scene::FindObject(const std::function<bool(GameObject*)>& match) const {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* go) -> GameObject* {
        if (!go->activeInHierarchy()) return nullptr;
        if (match(go)) return go;
        for (Transform* child : go->transform()->children()) {
            if (GameObject* found = walk(child->gameObject())) return found;
        }
        return nullptr;
    };
    for (GameObject* root : _roots) {
        if (GameObject* found = walk(root)) return found;
    }
    return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------

void Scene::RegisterBehaviour(Behaviour* behaviour) {
    // Each behaviour remembers its slot, so UnregisterBehaviour needs no search. Appending keeps
    // creation order.
    behaviour->_sceneIndex = _behaviours.size();
    _behaviours.push_back(behaviour);
    // Without frame hooks a behaviour stays out of the Run passes, Start included. The flag must
    // not change while it is registered, since UnregisterBehaviour reads it again.
    if (!behaviour->_frameHooks) return;
    behaviour->_frameIndex = _frameBehaviours.size();
    _frameBehaviours.push_back(behaviour);
}

void Scene::UnregisterBehaviour(Behaviour* behaviour) {
    // Slots are nulled, not erased, so the indexes of a running pass and of the other behaviours
    // stay right.
    _behaviours[behaviour->_sceneIndex] = nullptr;
    if (behaviour->_frameHooks) _frameBehaviours[behaviour->_frameIndex] = nullptr;
    _behavioursHaveHoles = true;
}

void Scene::ActivateComponent(Component* c) {
    if (!c->_awoken) {
        // Set before the hook, so Awake runs once even if it fails or leads back here.
        c->_awoken = true;
        HookCaller::Awake(c);
    }
    // Checked after Awake, which may have switched the object or the component off. The flag
    // allows one OnEnable for each OnDisable.
    if (c->_gameObject->activeInHierarchy() && HookCaller::WantsEnable(c) && !c->_enableHookCalled) {
        c->_enableHookCalled = true;
        HookCaller::OnEnable(c);
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (!c->_enableHookCalled) return;
    c->_enableHookCalled = false;
    HookCaller::OnDisable(c);
    // After OnDisable, so that coroutines started by that hook are stopped as well.
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) behaviour->StopAllCoroutines();
}

void Scene::RunStarts() {
    // The size is read anew each round, so a behaviour created by a Start gets its own Start in
    // this same pass.
    for (std::size_t i = 0; i < _frameBehaviours.size(); ++i) {
        Behaviour* b = _frameBehaviours[i];
        if (b && !b->_started && b->isActiveAndEnabled()) {
            b->_started = true;
            HookCaller::Start(b);
        }
    }
}

void Scene::RunUpdates() {
    // The count is fixed here: behaviours added by an Update wait for a later pass. The slot is
    // still tested for null, as an earlier Update may have destroyed its behaviour.
    std::size_t count = _frameBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _frameBehaviours[i];
        if (b && b->_started && b->isActiveAndEnabled()) HookCaller::Update(b);
    }
}

void Scene::RunLateUpdates() {
    std::size_t count = _frameBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _frameBehaviours[i];
        // A behaviour created during this frame's Updates has not started yet, so its first
        // LateUpdate comes next frame.
        if (b && b->_started && b->isActiveAndEnabled()) HookCaller::LateUpdate(b);
    }
}

void Scene::RunFixedUpdates() {
    std::size_t count = _frameBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _frameBehaviours[i];
        if (b && b->_started && b->isActiveAndEnabled()) HookCaller::FixedUpdate(b);
    }
}

void Scene::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    // Walks the full list, so behaviours without frame hooks, or not yet started, are reached too.
    std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// ---- destruction -------------------------------------------------------------------------

void Scene::QueueDestroy(Object* object, float delaySeconds) {
    // A request at time 10 with a delay of 0.5 is due at 10.5. Negative delays count as zero.
    // Within a fixed step the time is the fixed clock.
    _pendingDestroys.push_back({Ref<Object>(object), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
}

void Scene::FlushDestroys(double now) {
    // Index loop: a destroy hook may queue more destroys, which are handled in this flush.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        // Copied, because DestroyNow may queue more and reallocate the vector. Entries not yet due
        // are packed to the front: at time 6, dues of 5, 9 and 6 leave just the 9.
        PendingDestroy pending = _pendingDestroys[i];
        if (!ClockReached(now, pending.due)) {
            _pendingDestroys[kept++] = pending;
            continue;
        }
        // Null when the object has already gone another way, so queuing it twice does no harm.
        if (Object* object = pending.object.Get()) DestroyNow(object);
    }
    _pendingDestroys.resize(kept);

    // Step calls this after the frame's passes, so slots can be renumbered without shifting a walk
    // in progress.
    if (_behavioursHaveHoles) {
        CloseHoles(_behaviours, &Behaviour::_sceneIndex);
        CloseHoles(_frameBehaviours, &Behaviour::_frameIndex);
        _behavioursHaveHoles = false;
    }
}

void Scene::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

void Scene::DestroyComponent(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    // Stops a second destruction when a hook below destroys the same component again.
    if (c->_destroying) return;
    c->_destroying = true;
    DeactivateComponent(c);
    // A component that never woke gets no OnDestroy.
    if (c->_awoken) HookCaller::OnDestroy(c);
    GameObject* go = c->_gameObject;
    // Looked up after the hooks, which may have changed the component list.
    auto it = std::find_if(go->_components.begin(), go->_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == go->_components.end()) return;
    // Must come before the erase, which frees the component.
    if (auto* b = dynamic_cast<Behaviour*>(c)) UnregisterBehaviour(b);
    go->_components.erase(it);
}

// Runs parent hooks before those of the children. Both loops use indexes and read the size anew,
// since a hook may add components or children.
void Scene::RunDestroyHooks(GameObject* go) {
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_destroying) continue;
        c->_destroying = true;
        if (c->_awoken) HookCaller::OnDestroy(c);
    }
    for (std::size_t i = 0; i < go->transform()->children().size(); ++i) {
        RunDestroyHooks(go->transform()->children()[i]->gameObject());
    }
}

void Scene::DestroyGameObject(GameObject* go) {
    // OnDisable goes through the whole tree first, then OnDestroy, and only then is the tree
    // unlinked and freed, so hooks still find their relatives in place.
    if (go->activeInHierarchy()) go->PropagateActivation(false);
    RunDestroyHooks(go);
    if (Transform* parent = go->_transform->parent()) {
        parent->RemoveChild(go->_transform);
        go->_transform->_parent = nullptr;
    } else {
        RemoveRoot(go);
    }
    DeleteTree(go);
}

void Scene::DeleteTree(GameObject* go) {
    for (Transform* child : go->_transform->_children) {
        // The link is cut by hand because RemoveChild would change the list being walked.
        child->_parent = nullptr;
        DeleteTree(child->gameObject());
    }
    go->_transform->_children.clear();
    for (auto& c : go->_components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
    }
    delete go;
}

// ---- cloning -----------------------------------------------------------------------------

GameObject* Scene::CloneTree(const GameObject* source, CloneMap& map) {
    auto transform = source->_transform->_cloner(*source->_transform);
    auto* clone =
        new GameObject(source->name(), std::unique_ptr<Transform>(static_cast<Transform*>(transform.release())));
    // Carried over so that the clone can be cloned in turn.
    clone->_transform->_cloner = source->_transform->_cloner;
    clone->_tag = source->_tag;
    clone->_layer = source->_layer;
    clone->_activeSelf = source->_activeSelf;
    map.Add(source, clone);
    map.Add(source->_transform, clone->_transform);
    // Slot 0 holds the transform, which was cloned above.
    for (std::size_t i = 1; i < source->_components.size(); ++i) {
        const Component* original = source->_components[i].get();
        std::unique_ptr<Component> copy = original->_cloner ? original->_cloner(*original) : nullptr;
        if (!copy) {
            Debug::LogError("Component " + original->TypeName() + " on '" + source->name() +
                            "' cannot be copied and was left out of the clone");
            continue;
        }
        copy->_cloner = original->_cloner;
        Component* raw = copy.get();
        clone->Attach(std::move(copy), false);
        map.Add(original, raw);
    }
    for (Transform* child : source->_transform->_children) {
        // The recursion shares one map, so it ends up covering the whole tree. Children are linked
        // directly and in order, with activation left to AdoptNew.
        GameObject* childClone = CloneTree(child->gameObject(), map);
        childClone->_transform->_parent = clone->_transform;
        clone->_transform->_children.push_back(childClone->_transform);
    }
    return clone;
}

// Needs the finished map, since a component may refer to an object that was cloned after it.
void Scene::RemapTree(GameObject* clone, const CloneMap& map) {
    for (auto& c : clone->_components) HookCaller::Remap(c.get(), map);
    for (Transform* child : clone->_transform->_children) RemapTree(child->gameObject(), map);
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the object to clone is null");
        return nullptr;
    }
    CloneMap map;
    GameObject* clone = CloneTree(original, map);
    // A clone of "Door" is named "Door(Clone)"; its children keep their names.
    clone->SetName(original->name() + "(Clone)");
    RemapTree(clone, map);
    // Last, so Awake and OnEnable see references that already point into the clone. A null parent
    // makes it a root.
    AdoptNew(clone, parent);
    return clone;
}

}  // namespace Engine
