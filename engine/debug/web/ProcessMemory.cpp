#include "engine/debug/ProcessMemory.h"

#include <emscripten/heap.h>

namespace Engine {

std::size_t ProcessMemory::ResidentBytes() {
    // The page's wasm memory: all of it is the program's (it grows, never shrinks).
    return emscripten_get_heap_size();
}

}  // namespace Engine
