#include "common/core/Pool.h"

#include <algorithm>

#include "common/log/BrimlowLog.h"
#include "engine/core/Scene.h"

namespace Quillon::Common {

Pool::Pool(Engine::GameObject* templateObject, Engine::Transform* parent)
    : _template(templateObject), _parent(parent) {}

void Pool::Allocate(int count) {
    Engine::GameObject* original = _template.Get();
    if (!original) {
        Brimlow::Utils::BrimlowLog::LogError("Pool: its template object was destroyed; nothing allocated");
        return;
    }
    _freeObjects.reserve(_freeObjects.size() + static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* instance = Engine::Instantiate(original, _parent.Get());
        instance->SetActive(false);
        _freeObjects.emplace_back(instance);
    }
}

Engine::GameObject* Pool::Spawn() {
    Engine::GameObject* instance = nullptr;
    while (!instance) {
        if (_freeObjects.empty()) {
            Allocate(1);
            if (_freeObjects.empty()) return nullptr;
        }
        instance = _freeObjects.back().Get();
        _freeObjects.pop_back();
    }
    // Registered before activation, so that an enable hook may already give it back.
    _spawnedObjects[instance] = instance;
    instance->SetActive(true);
    return instance;
}

void Pool::Unspawn(Engine::GameObject* go) {
    auto it = go ? _spawnedObjects.find(go) : _spawnedObjects.end();
    if (it == _spawnedObjects.end() || it->second.Get() != go) {
        Brimlow::Utils::BrimlowLog::LogError("Trying to unspawn object from another pool");
        return;
    }
    go->transform()->SetParent(_parent.Get(), true);
    go->SetActive(false);
    _spawnedObjects.erase(it);
    _freeObjects.emplace_back(go);
}

bool Pool::Contains(const Engine::GameObject* instance) const {
    auto it = instance ? _spawnedObjects.find(instance) : _spawnedObjects.end();
    return it != _spawnedObjects.end() && it->second.Get() == instance;
}

}  // namespace Quillon::Common
