#include "engine/debug/ProcessMemory.h"

#include <cstdio>

#include <unistd.h>

namespace Engine {

std::size_t ProcessMemory::ResidentBytes() {
    // Linux: the second field of /proc/self/statm is the resident size in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long long total = 0, resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &total, &resident) == 2;
    std::fclose(statm);
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
}

}  // namespace Engine
