#pragma once
// Names of the 32 layers and bit masks over them. Process-wide: the app names its layers once
// at start (8 roof, 9 catch plane...).

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Engine {

struct LayerMask {
    std::uint32_t value = 0;

    // -1 when no layer has this name.
    static int NameToLayer(const std::string& name);
    // Empty when the layer has no name or is out of range.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    static LayerMask GetMask(std::initializer_list<const char*> names);
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace Engine
