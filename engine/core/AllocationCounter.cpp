/*
 * Tallies heap requests in one process-wide atomic counter and can tell an observer about each
 * one. Counting happens in CountOne, reached either from the malloc-family replacements or, where
 * those are not built, from CountNew behind operator new, so that one request is not counted
 * twice. The replacements forward to glibc's __libc_ functions, while the operators allocate
 * through std::malloc and std::aligned_alloc and release through std::free. The counter is never
 * reset, so a caller reads Count before and after and subtracts.
 */
#include "engine/core/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// With glibc (and no sanitizer, which keeps malloc for itself) the C library's allocation
// functions are replaced too, so that the count includes what Bullet, Detour, SDL and the C
// library itself ask for; operator new then counts through malloc.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer) && !__has_feature(memory_sanitizer) && !__has_feature(thread_sanitizer)
#define ROOFTOP_COUNT_MALLOC 1
#endif
#else
#define ROOFTOP_COUNT_MALLOC 1
#endif
#endif
#ifndef ROOFTOP_COUNT_MALLOC
// Defined as 0 rather than left undefined, because CountsMalloc uses it as a value.
#define ROOFTOP_COUNT_MALLOC 0
#endif

namespace Engine {
namespace {

// Constant-initialised, like the two below, so allocations made before dynamic initialisation
// already find it usable.
std::atomic<std::uint64_t> s_allocations{0};
std::atomic<AllocationCounter::Observer> s_observer{nullptr};
// Per thread, so that one thread inside the observer does not silence it for the others.
thread_local bool t_observing = false;

void CountOne() {
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    // Loaded once into a local, so that a concurrent SetObserver(nullptr) cannot clear it between
    // the test and the call.
    AllocationCounter::Observer observer = s_observer.load(std::memory_order_relaxed);
    if (observer && !t_observing) {
        // An observer that allocates re-enters CountOne on this thread; the flag stops it from
        // being called again and recursing without end.
        t_observing = true;
        observer();
        t_observing = false;
    }
}

#if ROOFTOP_COUNT_MALLOC
void CountNew() {}  // malloc counts it
#else
void CountNew() {
    CountOne();
}
#endif

void* Allocate(std::size_t size) {
    CountNew();
    // malloc(0) may return null, which operator new would take for a failure, so zero asks for one
    // byte.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountNew();
    // With alignment 16, a size of 20 becomes (20 + 15) / 16 * 16 = 32, and a size of 0 counts as
    // 1 and becomes 16.
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    return std::aligned_alloc(align, rounded);
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
    return s_allocations.load(std::memory_order_relaxed);
}

void AllocationCounter::SetObserver(Observer observer) {
    // Relaxed order publishes the pointer only, and a thread that has already loaded the old
    // observer may still call it after this returns.
    s_observer.store(observer, std::memory_order_relaxed);
}

bool AllocationCounter::CountsMalloc() {
    return ROOFTOP_COUNT_MALLOC != 0;
}

}  // namespace Engine

#if ROOFTOP_COUNT_MALLOC
// glibc's own entry points behind malloc and friends.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    Engine::CountOne();
    // Must be the __libc_ function: std::malloc would come straight back here.
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Engine::CountOne();
    // Count and size go on unmultiplied, so that glibc can detect an overflowing product.
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    // Each call counts as one allocation, even when the block shrinks or stays in place.
    Engine::CountOne();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Engine::CountOne();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Engine::CountOne();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // Alignment 0 fails the first test; 24 fails the second, since 24 & 23 is 16. Refused requests
    // are not counted, and errors come back as the return value with *out untouched.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    Engine::CountOne();
    void* p = __libc_memalign(alignment, size);
    if (!p && size) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif

// The replaceable global allocation functions, all of them, so that every new meets its delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // The throwing forms turn null into bad_alloc; the nothrow forms below hand the null to the
    // caller.
    if (void* p = Engine::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Engine::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Engine::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Engine::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = Engine::AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = Engine::AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Engine::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Engine::AllocateAligned(size, alignment);
}
// Every delete can end in free, because blocks from malloc and aligned_alloc are both released
// that way; the size and alignment arguments are not needed.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
