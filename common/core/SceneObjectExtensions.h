#pragma once
// Operations on scene objects and their children: cloning a template under a parent, walking,
// removing and creating children, hierarchy names, component lookups and dropping the material
// copies a renderer made of its shared materials. A missing object is answered with an empty
// result (logged where a caller would not expect it).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {
class Material;
}

namespace Quillon::Common {

class SceneObjectExtensions {
public:
    using Predicate = std::function<bool(Engine::GameObject*)>;

    // Clones the template, activates the clone and attaches it with InitializeParent; with
    // saveOffsets the clone takes the template's rectangle offsets. Null for a missing template.
    static Engine::GameObject* InstantiateInParent(const Engine::GameObject* original, Engine::Transform* parent,
                                                   bool saveOffsets);
    template <class T>
    static T* InstantiateInParent(const Engine::GameObject* original, Engine::Transform* parent, bool saveOffsets) {
        Engine::GameObject* clone = InstantiateInParent(original, parent, saveOffsets);
        return clone ? clone->GetComponent<T>() : nullptr;
    }
    // Re-parents, then local rotation identity, local position zero, local scale one.
    static void InitializeParent(Engine::Transform* transform, Engine::Transform* parent);
    // Ancestors' names from the root down, each followed by the separator, then the own name.
    static std::string GetFullHierarchyName(const Engine::Transform* transform, const std::string& separator);
    // Direct children from the last to the first; those whose object passes the predicate.
    static void GetChildren(const Engine::Transform* transform, const Predicate& predicate,
                            const std::function<void(Engine::GameObject*)>& action);
    template <class T>
    static void GetChildren(const Engine::Transform* transform, const Predicate& predicate,
                            const std::function<void(T*)>& action) {
        GetChildren(transform, predicate, [&action](Engine::GameObject* child) {
            if (T* component = child->GetComponent<T>()) action(component);
        });
    }
    // Detaches and destroys the direct children that pass the predicate (all without one).
    static void RemoveAllChildren(Engine::Transform* transform, const Predicate& predicate = {});
    static Engine::RectTransform* RectangleTransform(const Engine::GameObject* sceneObject);
    template <class T>
    static T* EnsureComponent(Engine::GameObject* sceneObject) {
        if (!sceneObject) return nullptr;
        if (T* existing = sceneObject->GetComponent<T>()) return existing;
        return sceneObject->AddComponent<T>();
    }
    // A named object under the parent at local position zero and scale one.
    static Engine::GameObject* CreateEmptyChild(Engine::Transform* parent, const std::string& name);
    // The object's own components of type T, then depth first in child order those of every
    // descendant, active or not.
    template <class T>
    static std::vector<T*> GetComponentsInChildHierarchy(const Engine::GameObject* sceneObject) {
        return sceneObject ? sceneObject->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }
    template <class T>
    static T* GetComponentInChildren(const Engine::GameObject* sceneObject, bool includeInactive) {
        return sceneObject ? sceneObject->GetComponentInChildren<T>(includeInactive) : nullptr;
    }
    // Kept for callers written against shader fix-ups: our materials need none, so the source
    // comes back unchanged.
    template <class T>
    static T* FixLocalShaders(T* source) {
        return source;
    }
    // Drops from the object's renderers and every renderer below it each material that is a
    // per-renderer copy ("(Clone)" or "(Instance)" in its name); our renderers keep one set of
    // slots, so both forms clear the same slots.
    static void ClearMaterials(Engine::GameObject* sceneObject);
    static void ClearSharedMaterials(Engine::GameObject* sceneObject);
    static bool checkMaterialIsCloneOrInstance(const Engine::Material* material);
    static void DestroyWithMaterials(Engine::GameObject* sceneObject);
    static bool GetActive(const Engine::GameObject* sceneObject) {
        return sceneObject && sceneObject->activeInHierarchy();
    }
};

}  // namespace Quillon::Common
