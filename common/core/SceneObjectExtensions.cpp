/*
 * Helpers for placing, naming, walking and destroying scene objects. Removal of children is built
 * on the filtered child walk, and destruction with materials first strips the renderers of
 * materials whose names mark them as copies. Most calls tolerate a null object by doing nothing or
 * returning an empty result, some with an error logged.
 */
#include "common/core/SceneObjectExtensions.h"

#include "common/log/BrimlowLog.h"
#include "engine/core/Scene.h"
#include "engine/render/BaseRenderer.h"

namespace Quillon::Common {

using Engine::GameObject;
using Engine::Transform;

GameObject* SceneObjectExtensions::InstantiateInParent(const GameObject* original, Transform* parent,
                                                       bool saveOffsets) {
    if (!original) {
        Brimlow::Utils::BrimlowLog::LogError("InstantiateInParent: the template is missing");
        return nullptr;
    }
    GameObject* clone = Engine::Instantiate(original);
    clone->SetActive(true);
    InitializeParent(clone->transform(), parent);
    // Copied after InitializeParent has reset the local transform, and only when both transforms
    // are RectTransforms; otherwise the flag has no effect.
    if (saveOffsets) {
        auto* from = dynamic_cast<const Engine::RectTransform*>(original->transform());
        auto* to = dynamic_cast<Engine::RectTransform*>(clone->transform());
        if (from && to) {
            to->SetOffsetMin(from->offsetMin());
            to->SetOffsetMax(from->offsetMax());
        }
    }
    return clone;
}

void SceneObjectExtensions::InitializeParent(Transform* transform, Transform* parent) {
    if (!transform) return;
    // The parent is set first because the local values that follow are relative to it.
    transform->SetParent(parent);
    transform->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    transform->SetLocalPosition(Engine::Vector3(0.0f));
    transform->SetLocalScale(Engine::Vector3(1.0f));
}

std::string SceneObjectExtensions::GetFullHierarchyName(const Transform* transform, const std::string& separator) {
    if (!transform) {
        Brimlow::Utils::BrimlowLog::LogError("Target transrom is null");
        return {};
    }
    std::string name = transform->name();
    // Each ancestor is put in front, so C under B under A with separator "/" grows from "C" to
    // "B/C" to "A/B/C".
    for (const Transform* up = transform->parent(); up; up = up->parent()) name = up->name() + separator + name;
    return name;
}

void SceneObjectExtensions::GetChildren(const Transform* transform, const Predicate& predicate,
                                        const std::function<void(GameObject*)>& action) {
    if (!transform) return;
    // Walking backwards means that removing the current child does not shift the ones still to be
    // visited.
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        // If the action at index 4 leaves only two children, indices 3 and 2 are skipped and the
        // walk resumes at 1.
        if (i >= transform->childCount()) continue;  // the action removed children
        GameObject* child = transform->GetChild(i)->gameObject();
        if (!predicate || predicate(child)) action(child);
    }
}

void SceneObjectExtensions::RemoveAllChildren(Transform* transform, const Predicate& predicate) {
    GetChildren(transform, predicate, [](GameObject* child) {
        // Detaching lowers the parent's child count at once, whenever the destruction itself takes
        // effect.
        child->transform()->SetParent(nullptr);
        Engine::Object::Destroy(child);
    });
}

Engine::RectTransform* SceneObjectExtensions::RectangleTransform(const GameObject* sceneObject) {
    return sceneObject ? dynamic_cast<Engine::RectTransform*>(sceneObject->transform()) : nullptr;
}

GameObject* SceneObjectExtensions::CreateEmptyChild(Transform* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name, parent);
    child->transform()->SetLocalPosition(Engine::Vector3(0.0f));
    child->transform()->SetLocalScale(Engine::Vector3(1.0f));
    return child;
}

// Judges by name alone: "Wood (Instance)" counts as a copy, and so does any material whose name
// merely contains either marker.
bool SceneObjectExtensions::checkMaterialIsCloneOrInstance(const Engine::Material* material) {
    if (!material) return false;
    const std::string& name = material->name();
    return name.find("(Clone)") != std::string::npos || name.find("(Instance)") != std::string::npos;
}

void SceneObjectExtensions::ClearSharedMaterials(GameObject* sceneObject) {
    if (!sceneObject) return;
    for (Engine::BaseRenderer* renderer : sceneObject->GetComponentsInChildren<Engine::BaseRenderer>(true)) {
        std::vector<std::shared_ptr<Engine::Material>> kept;
        for (const auto& material : renderer->sharedMaterials()) {
            // Null entries are kept, since the check answers false for them.
            if (!checkMaterialIsCloneOrInstance(material.get())) kept.push_back(material);
        }
        // The filter only ever drops entries, so equal sizes mean nothing changed and the renderer
        // is left alone.
        if (kept.size() != renderer->sharedMaterials().size()) renderer->SetSharedMaterials(std::move(kept));
    }
}

void SceneObjectExtensions::ClearMaterials(GameObject* sceneObject) {
    ClearSharedMaterials(sceneObject);
}

void SceneObjectExtensions::DestroyWithMaterials(GameObject* sceneObject) {
    if (!sceneObject) return;
    // The materials are taken off while the object and its renderers still exist.
    ClearMaterials(sceneObject);
    Engine::Object::Destroy(sceneObject);
}

}  // namespace Quillon::Common
