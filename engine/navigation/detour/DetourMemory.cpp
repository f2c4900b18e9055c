#include "engine/navigation/detour/DetourMemory.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include "engine/core/RecyclingHeap.h"

namespace Engine::Detour {
namespace {

// Sanitized builds keep the libraries on malloc, where the sanitizer sees every block.
#if !ROOFTOP_SANITIZED
void* AllocateDetour(std::size_t size, dtAllocHint) {
    return RecyclingHeap::Allocate(size);
}
void* AllocateRecast(std::size_t size, rcAllocHint) {
    return RecyclingHeap::Allocate(size);
}
void FreeBlock(void* block) {
    RecyclingHeap::Free(block);
}
#endif

bool Install() {
#if !ROOFTOP_SANITIZED
    dtAllocSetCustom(&AllocateDetour, &FreeBlock);
    rcAllocSetCustom(&AllocateRecast, &FreeBlock);
#endif
    return true;
}

// Before main, ahead of any Recast or Detour object the program makes.
const bool s_installed = Install();

}  // namespace

void UseRecyclingHeap() {
    static const bool installed = s_installed || Install();
    (void)installed;
}

}  // namespace Engine::Detour
