#include "engine/services/DeviceRating.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

// The machine's cores and memory as the browser tells them: the page sees the device's logical
// cores and, where the browser says (navigator.deviceMemory, in GiB, rounded and capped at 8),
// its memory, not the wasm heap's.
namespace Engine {
namespace {

// Browsers that do not tell the memory (Safari, Firefox) are rated as the reference phone's.
constexpr double kUnknownMemoryGiB = 4.0;

}  // namespace

MachineFacts DeviceRating::ReadMachineFacts() {
    MachineFacts facts;
    const int cores = emscripten_num_logical_cores();
    facts.CpuCores = cores > 0 ? static_cast<unsigned>(cores) : 1u;
    // clang-format off
    const double gib = EM_ASM_DOUBLE({ return navigator.deviceMemory || 0; });
    // clang-format on
    facts.MemoryBytes = static_cast<std::uint64_t>((gib > 0.0 ? gib : kUnknownMemoryGiB) * 1024.0 * 1024.0 * 1024.0);
    return facts;
}

}  // namespace Engine
