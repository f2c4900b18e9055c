#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/RecyclingHeap.h"

namespace Engine::BulletMemory {
namespace {

// Sanitized builds keep the libraries on malloc, where the sanitizer sees every block.
#if !ROOFTOP_SANITIZED
void* AllocateAligned(std::size_t size, int alignment) {
    return RecyclingHeap::Allocate(size, static_cast<std::size_t>(alignment > 0 ? alignment : 16));
}
void* AllocatePlain(std::size_t size) {
    return RecyclingHeap::Allocate(size);
}
void FreeBlock(void* block) {
    RecyclingHeap::Free(block);
}
#endif

bool Install() {
#if !ROOFTOP_SANITIZED
    btAlignedAllocSetCustomAligned(&AllocateAligned, &FreeBlock);
    btAlignedAllocSetCustom(&AllocatePlain, &FreeBlock);
#endif
    return true;
}

// Before main, ahead of any Bullet object the program makes.
const bool s_installed = Install();

}  // namespace

void UseRecyclingHeap() {
    static const bool installed = s_installed || Install();
    (void)installed;
}

}  // namespace Engine::BulletMemory
