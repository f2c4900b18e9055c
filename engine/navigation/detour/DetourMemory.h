#pragma once
// Recast and Detour allocate and free as meshes are baked and crowds made: their allocations go
// to the engine's recycling heap, so that a level baked again in warm play never reaches malloc.
// Set up before the first Recast or Detour object; the sanitizer builds keep the libraries' own
// allocators, so that they see their faults.

namespace Engine::Detour {

void UseRecyclingHeap();

}  // namespace Engine::Detour
