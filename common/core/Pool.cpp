/*
 * Hands out and takes back clones through a stack of free handles and a map that records which
 * instances are out. Spawn pops the stack, calling Allocate when it is empty, and Unspawn pushes
 * back after checking the map. Both go through FindLive.
 */
#include "common/core/Pool.h"

#include <algorithm>

#include "common/log/BrimlowLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Quillon::Common {
namespace {

// The entry of a live instance the pool made (const or not, as the map is), or null.
template <class Map>
auto* FindLive(Map& instances, const Engine::GameObject* go) {
    auto it = go ? instances.find(go) : instances.end();
    // An address match alone is not enough, since a new object may occupy a destroyed one's
    // address; the stored handle must still resolve to it.
    return it != instances.end() && it->second.object.Get() == go ? &it->second : nullptr;
}

}  // namespace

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
        // Assignment, not insertion, so a stale entry left at a reused address is replaced.
        _instances[instance] = Instance{instance, false};
        _freeObjects.emplace_back(instance);
    }
}

Engine::GameObject* Pool::Spawn() {
    Engine::GameObject* instance = nullptr;
    // Handles of destroyed instances resolve to null and are dropped here. With a live A below a
    // dead B, the first pass discards B and the second returns A.
    while (!instance) {
        if (_freeObjects.empty()) {
            Allocate(1);
            if (_freeObjects.empty()) return nullptr;
        }
        instance = _freeObjects.back().Get();
        _freeObjects.pop_back();
    }
    // Marked before activation, so that an enable hook may already give it back.
    FindLive(_instances, instance)->spawned = true;
    instance->SetActive(true);
    return instance;
}

void Pool::Unspawn(Engine::GameObject* go) {
    auto* entry = FindLive(_instances, go);
    if (!entry || !entry->spawned) {
        Brimlow::Utils::BrimlowLog::LogError("Trying to unspawn object from another pool");
        return;
    }
    go->transform()->SetParent(_parent.Get(), true);
    go->SetActive(false);
    entry->spawned = false;
    _freeObjects.emplace_back(go);
}

bool Pool::Contains(const Engine::GameObject* instance) const {
    const auto* entry = FindLive(_instances, instance);
    return entry && entry->spawned;
}

}  // namespace Quillon::Common
