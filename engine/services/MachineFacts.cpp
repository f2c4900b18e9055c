/*
 * Reads the core count and physical memory on Linux, asking sysconf first and parsing
 * /proc/meminfo only when that gives 0.
 */
#include "engine/services/DeviceRating.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

// The machine's cores and memory as Linux reports them (the browser build asks the page).
namespace Engine {
namespace {

std::uint64_t MemoryFromSysconf() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell, which must not reach the unsigned casts.
    if (pages > 0 && pageSize > 0) {
        // Both factors are widened first, so the product does not overflow where long has 32 bits.
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
#endif
    return 0;
}

std::uint64_t MemoryFromProc() {
    std::ifstream file("/proc/meminfo");
    if (!file) {
        return 0;
    }
    std::stringstream text;
    text << file.rdbuf();
    return DeviceRating::MemoryFromMeminfo(text.str());
}
}  // namespace

MachineFacts DeviceRating::ReadMachineFacts() {
    MachineFacts facts;
    facts.CpuCores = std::thread::hardware_concurrency();
    facts.MemoryBytes = MemoryFromSysconf();
    if (facts.MemoryBytes == 0) {
        facts.MemoryBytes = MemoryFromProc();
    }
    return facts;
}

}  // namespace Engine
