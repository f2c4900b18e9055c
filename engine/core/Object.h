#pragma once
// Base of every scene object and component, and the generation-checked handle `Ref<T>`.
// A Ref reads as empty once its object is destroyed; raw pointers are only kept where
// ownership makes the object's death impossible first.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    // Components answer with their GameObject's name.
    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    // Destroys at the end of the frame (after `delaySeconds` of scaled time when given).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once: disable and destroy hooks run inside the call.
    static void DestroyImmediate(Object* object);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* root);

    // Slot and generation: what a Ref compares to tell a live object from a dead one.
    std::uint32_t slot() const { return _slot; }
    std::uint32_t generation() const { return _generation; }
    // Inline: every Ref and event listener asks it on each use.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot != 0 && slot < s_slotCount && s_slots[slot].generation == generation &&
               s_slots[slot].object != nullptr;
    }
    // Number of live objects (tests and memory checks).
    static std::size_t LiveCount();

    // The slot table (Object.cpp): a slot's generation grows each time it is freed, so old
    // handles stop matching. Seen here through its storage, which Object.cpp keeps current.
    struct LiveSlot {
        const Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static inline const LiveSlot* s_slots = nullptr;
    static inline std::size_t s_slotCount = 0;
    friend struct ObjectSlots;

protected:
    explicit Object(std::string name = {});
    // A copy is a new object with the same name (used by cloning).
    Object(const Object& other);

private:
    std::string _name;
    int _instanceId;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

// Maps originals to their clones while a tree is instantiated, so that references that point
// inside the cloned tree can be moved onto the clone.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { _map[original] = clone; }
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    template <class TRef>
    void Remap(TRef& ref) const {
        ref.RemapWith(*this);
    }
    template <class TRef>
    void Remap(std::vector<TRef>& refs) const {
        for (TRef& r : refs) r.RemapWith(*this);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return _ptr && Object::IsAlive(_slot, _generation) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    void Reset(T* object = nullptr) {
        _ptr = object;
        _slot = object ? static_cast<const Object*>(object)->slot() : 0;
        _generation = object ? static_cast<const Object*>(object)->generation() : 0;
    }
    // Identity of the object referred to, even if it died (for keyed lookups).
    const T* Raw() const { return _ptr; }

    void RemapWith(const CloneMap& map) {
        T* live = Get();
        if (!live) return;
        if (Object* clone = map.Find(live)) Reset(dynamic_cast<T*>(clone));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace Engine
