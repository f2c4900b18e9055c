#pragma once
// A flat map from an object's address to a slot number (its place in some list), for lists of
// thousands of members that must find a member in constant time: one array probed linearly, no
// allocation per entry (the array grows, doubling, only when it fills past half).
//   PointerSlots slots; slots.Set(item, 7); slots.Find(item) -> 7; slots.Erase(item);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PointerSlots {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The slot of `key`, or kNone.
    std::size_t Find(const void* key) const {
        if (_entries.empty()) return kNone;
        for (std::size_t i = Home(key);; i = Next(i)) {
            const Entry& e = _entries[i];
            if (e.key == key) return e.slot;
            if (!e.key) return kNone;
        }
    }

    // Adds `key` or changes its slot.
    void Set(const void* key, std::size_t slot) {
        if ((_count + 1) * 2 > _entries.size()) Grow();
        for (std::size_t i = Home(key);; i = Next(i)) {
            Entry& e = _entries[i];
            if (e.key == key) {
                e.slot = slot;
                return;
            }
            if (!e.key) {
                e = {key, slot};
                ++_count;
                return;
            }
        }
    }

    void Erase(const void* key) {
        if (_entries.empty()) return;
        std::size_t hole = Home(key);
        while (_entries[hole].key != key) {
            if (!_entries[hole].key) return;
            hole = Next(hole);
        }
        // Shift later members of the run back into the hole, so that probes never stop early.
        for (std::size_t i = Next(hole); _entries[i].key; i = Next(i)) {
            const std::size_t home = Home(_entries[i].key);
            const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (between) continue;
            _entries[hole] = _entries[i];
            hole = i;
        }
        _entries[hole] = {};
        --_count;
    }

    void Clear() {
        _entries.assign(_entries.size(), Entry{});
        _count = 0;
    }
    std::size_t size() const { return _count; }

private:
    struct Entry {
        const void* key = nullptr;
        std::size_t slot = 0;
    };

    std::size_t Home(const void* key) const {
        // Fibonacci hashing of the address; its low bits are alignment and carry nothing.
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) >> 3;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (_entries.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (_entries.size() - 1); }

    void Grow() {
        std::vector<Entry> old;
        old.swap(_entries);
        _entries.resize(old.empty() ? 16 : old.size() * 2);
        _count = 0;
        for (const Entry& e : old) {
            if (e.key) Set(e.key, e.slot);
        }
    }

    std::vector<Entry> _entries;  // size a power of two
    std::size_t _count = 0;
};

}  // namespace Engine
