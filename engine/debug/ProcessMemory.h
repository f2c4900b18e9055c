#pragma once
// The memory the process holds, for soak benchmarks and leak tests: resident bytes (what the
// system has given it, driver buffers included). Zero where the platform cannot tell.
//   std::size_t before = ProcessMemory::ResidentBytes();

#include <cstddef>

namespace Engine {

struct ProcessMemory {
    static std::size_t ResidentBytes();
};

}  // namespace Engine
