#pragma once
// Counts heap allocations made through the global operator new (all threads), so that frame
// timings, benchmarks and tests can tell how many allocations a frame made. The engine replaces
// the global allocation functions once (AllocationCounter.cpp); the count costs one relaxed
// atomic increment per allocation.
//   std::uint64_t before = AllocationCounter::Count();
//   runtime.Step(1.0 / 64.0);
//   std::uint64_t made = AllocationCounter::Count() - before;

#include <cstdint>

namespace Engine {

struct AllocationCounter {
    // Allocations since the process started.
    static std::uint64_t Count();
};

}  // namespace Engine
