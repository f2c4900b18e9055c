/*
 * Hashes in unsigned arithmetic, where overflow wraps by definition; the final cast can make the
 * result negative.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include <cstdint>

namespace Engine {

int AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char ch : name) {
        hash ^= ch;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace Engine
