#pragma once
// Bullet allocates and frees as bodies come and go (proxies, pairs, shapes, manifolds): its
// allocations go to the engine's recycling heap, so that warm play never reaches malloc. Set up
// once, before the first Bullet object (from static initialisation and from every place that
// makes one); the sanitizer builds keep Bullet's own allocator, so that they see its faults.

namespace Engine::BulletMemory {

void UseRecyclingHeap();

}  // namespace Engine::BulletMemory
