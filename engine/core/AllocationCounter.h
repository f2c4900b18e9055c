#pragma once
// Counts heap allocations (all threads), so that frame timings, benchmarks and tests can tell
// how many allocations a frame made. The engine replaces the global allocation functions once
// (AllocationCounter.cpp): with glibc the C library's malloc family, so that the libraries'
// allocations (Bullet, Detour, SDL) count too, elsewhere (sanitizer and browser builds) the
// global operator new. The count costs one relaxed atomic increment per allocation.
//   std::uint64_t before = AllocationCounter::Count();
//   runtime.Step(1.0 / 64.0);
//   std::uint64_t made = AllocationCounter::Count() - before;

#include <cstdint>

namespace Engine {

struct AllocationCounter {
    // Allocations since the process started.
    static std::uint64_t Count();
    // Whether the count sees malloc (and so every library), not only operator new.
    static bool CountsMalloc();
    // Called on every counted allocation while set (null to stop), so that a test can say where
    // a frame allocated. Allocations the observer makes itself are counted but not observed.
    using Observer = void (*)();
    static void SetObserver(Observer observer);
};

}  // namespace Engine
