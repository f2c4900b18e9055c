#include "engine/core/RecyclingHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Engine::RecyclingHeap {
namespace {

// In front of every block: its class (or kUnpooled) and how far the system's block starts before it.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;
};
static_assert(sizeof(Header) == 16);

constexpr std::uint32_t kUnpooled = 0xFFFFFFFFu;
constexpr int kSteps = 4;          // classes per power of two
constexpr int kSmallestShift = 4;  // 16 bytes
// Beyond any block asked for, and within size_t (32 bits in the browser's wasm).
constexpr int kLargestShift = std::min(40, static_cast<int>(sizeof(std::size_t) * 8) - 2);
constexpr int kClasses = (kLargestShift - kSmallestShift) * kSteps;

// The class whose size is the smallest at least `size`, and that size.
int ClassOf(std::size_t size, std::size_t& classSize) {
    int shift = kSmallestShift;
    while ((std::size_t{1} << (shift + 1)) < size && shift < kLargestShift) ++shift;
    const std::size_t base = std::size_t{1} << shift;
    for (int step = 0; step <= kSteps; ++step) {
        classSize = base + base / kSteps * static_cast<std::size_t>(step);
        if (classSize >= size) {
            const int index = (shift - kSmallestShift) * kSteps + step;
            return index;  // step kSteps is the next power's step 0: the same index
        }
    }
    classSize = size;
    return kClasses;  // not reached: larger sizes are not pooled
}

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    FreeBlock* heads[kClasses + 1] = {};
};

Lists& Shared() {
    static Lists* lists = new Lists;  // never destroyed: libraries free blocks during exit
    return *lists;
}

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
    constexpr std::size_t kLargestPooled = std::size_t{1} << (kLargestShift - 1);
    if (alignment > alignof(Header) || size > kLargestPooled) {
        alignment = std::max(alignment, alignof(Header));
        const std::size_t front = alignment;  // room for the header, keeping the alignment
        const std::size_t total = (front + size + alignment - 1) / alignment * alignment;
        auto* raw = static_cast<unsigned char*>(std::aligned_alloc(alignment, total));
        if (!raw) return nullptr;
        auto* header = reinterpret_cast<Header*>(raw + front) - 1;
        header->sizeClass = kUnpooled;
        header->offset = static_cast<std::uint32_t>(front);
        return raw + front;
    }
    std::size_t classSize = 0;
    const int sizeClass = ClassOf(size == 0 ? 1 : size, classSize);
    Lists& lists = Shared();
    {
        std::lock_guard<std::mutex> lock(lists.mutex);
        if (FreeBlock* block = lists.heads[sizeClass]) {
            lists.heads[sizeClass] = block->next;
            return block;
        }
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(sizeof(Header) + classSize));
    if (!raw) return nullptr;
    auto* header = reinterpret_cast<Header*>(raw);
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    header->offset = sizeof(Header);
    return raw + sizeof(Header);
}

void Free(void* block) {
    if (!block) return;
    const Header* header = static_cast<const Header*>(block) - 1;
    if (header->sizeClass == kUnpooled) {
        std::free(static_cast<unsigned char*>(block) - header->offset);
        return;
    }
    Lists& lists = Shared();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[header->sizeClass];
    lists.heads[header->sizeClass] = freed;
}

}  // namespace Engine::RecyclingHeap
