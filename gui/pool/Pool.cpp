/*
 * Instances move between a free list and a set of spawned ones: Spawn takes the one freed last, or
 * allocates one when none is free, and Unspawn puts it back after checking that set. Each new
 * instance carries a PoolComponent pointing at its pool, so code that holds only the object can
 * still return it.
 */
#include "gui/pool/Pool.h"

#include "common/log/BrimlowLog.h"
#include "engine/core/Scene.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brimlow::Gui::GuiPool {

namespace {
void PlaceAtZero(Engine::Transform* t, Engine::Transform* parent) {
    t->SetParent(parent, false);
    t->SetLocalPosition(Engine::Vector3(0.0f));
    t->SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(Engine::Vector3(1.0f));
}
}  // namespace

Pool::Pool(Engine::GameObject* templateObject, Engine::Transform* parent)
    : _template(templateObject), _parent(parent) {}

void Pool::Allocate(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* instance = Engine::Instantiate(_template.Get(), _parent.Get());
        if (!instance) return;
        PlaceAtZero(instance->transform(), _parent.Get());
        instance->SetActive(false);
        instance->AddComponent<PoolComponent>()->OwnerPool = this;
        _freeObjects.emplace_back(instance);
    }
}

Engine::GameObject* Pool::Spawn() {
    if (_freeObjects.empty()) Allocate(1);
    if (_freeObjects.empty()) return nullptr;
    Engine::GameObject* instance = _freeObjects.back().Get();
    _freeObjects.pop_back();
    // The dead entry is already popped, so each retry shortens the list until a live or newly made
    // instance turns up.
    if (!instance) return Spawn();  // destroyed from outside: make another
    instance->SetActive(true);
    _spawnedObjects.insert(instance);
    return instance;
}

Engine::GameObject* Pool::SpawnPlaced(Engine::Transform* parent, bool saveOffests) {
    Engine::GameObject* instance = Spawn();
    if (!instance) return nullptr;
    PlaceAtZero(instance->transform(), parent);
    auto* rect = dynamic_cast<Engine::RectTransform*>(instance->transform());
    auto* source = _template ? dynamic_cast<Engine::RectTransform*>(_template->transform()) : nullptr;
    // Copied after the zero pose, and only when both the instance and the template have rectangle
    // transforms.
    if (saveOffests && rect && source) {
        rect->SetOffsetMin(source->offsetMin());
        rect->SetOffsetMax(source->offsetMax());
    }
    return instance;
}

void Pool::Unspawn(Engine::GameObject* instance) {
    // The erase is also the ownership test: a second Unspawn of the same instance finds nothing to
    // erase, so it is logged and cannot enter the free list twice.
    if (!instance || _spawnedObjects.erase(instance) == 0) {
        Utils::BrimlowLog::LogError("Trying to unspawn object from another pool");
        return;
    }
    PlaceAtZero(instance->transform(), _parent.Get());
    instance->SetActive(false);
    _freeObjects.emplace_back(instance);
}

void PoolComponent::Unspawn() {
    if (OwnerPool) OwnerPool->Unspawn(gameObject());
}

}  // namespace Brimlow::Gui::GuiPool
