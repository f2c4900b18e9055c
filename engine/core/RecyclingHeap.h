#pragma once
// A heap for the libraries that allocate and free as they work (Bullet's pairs, proxies, shapes
// and manifolds; Recast's and Detour's bakes and crowds): a freed block waits in a list of its
// size class and is handed out again, so that once play has reached its largest working set
// those libraries never call malloc. Classes are a quarter of a power of two apart (at most a
// quarter wasted); blocks are kept until the process ends. Safe from any thread.

#include <cstddef>

namespace Engine::RecyclingHeap {

// At least `size` bytes aligned to `alignment` (a power of two); null only when the system has
// no memory left. Alignments above 16 and huge sizes are served by the system without recycling.
void* Allocate(std::size_t size, std::size_t alignment = 16);
// Takes back a block from Allocate (null is ignored).
void Free(void* block);

}  // namespace Engine::RecyclingHeap
