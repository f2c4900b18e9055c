#pragma once
// Replaces the global operator new of the benchmark executable that includes it (once) with a
// counting one, so a benchmark can print heap allocations per frame. Single-threaded counting is
// enough: the measured loops run on the main thread, other threads only add to the count.

#include <atomic>
#include <cstdlib>
#include <new>

namespace RooftopBench {
inline std::atomic<long long> g_allocations{0};
inline long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace RooftopBench

// The compiler sees new and delete paired through malloc and free, which is what they are here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    RooftopBench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
