#include "engine/core/Object.h"

#include "engine/core/Scene.h"

namespace Engine {

// Keeps Object::IsAlive's view of the slot table current.
struct ObjectSlots {
    static void Publish(const std::vector<Object::LiveSlot>& slots) {
        Object::s_slots = slots.data();
        Object::s_slotCount = slots.size();
    }
};

namespace {

using Slot = Object::LiveSlot;

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used: empty handles point there
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::uint32_t AcquireSlot(const Object* object) {
    Registry& r = registry();
    ++r.live;
    if (!r.freeSlots.empty()) {
        std::uint32_t s = r.freeSlots.back();
        r.freeSlots.pop_back();
        r.slots[s].object = object;
        return s;
    }
    r.slots.push_back({object, 1});
    ObjectSlots::Publish(r.slots);
    return static_cast<std::uint32_t>(r.slots.size() - 1);
}

}  // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(registry().nextInstanceId++), _slot(AcquireSlot(this)) {
    // Read after the slot is acquired, since a reused slot may be well past generation 1.
    _generation = registry().slots[_slot].generation;
}

// Delegates so that the copy gets its own id and slot; sharing them would confuse handles.
Object::Object(const Object& other) : Object(other._name) {}

Object::~Object() {
    Registry& r = registry();
    r.slots[_slot].object = nullptr;
    // A handle holding slot 5, generation 1 fails once this makes it 2, even after a new object
    // moves into slot 5.
    ++r.slots[_slot].generation;
    r.freeSlots.push_back(_slot);
    --r.live;
}

std::size_t Object::LiveCount() {
    return registry().live;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) Scene::Current().QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Scene::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(GameObject* root) {
    if (root) Scene::Current().MarkPersistent(root);
}

}  // namespace Engine
