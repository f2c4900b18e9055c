#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> defaults;
        defaults[0] = "Default";
        defaults[1] = "TransparentFX";
        defaults[2] = "Ignore Raycast";
        defaults[4] = "Water";
        defaults[5] = "UI";
        return defaults;
    }();
    return n;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty string, so without this an empty name would match the first of
    // them, layer 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (names()[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogError("Layer index out of range 0..31: " + std::to_string(layer));
        return;
    }
    names()[layer] = name;
}

LayerMask LayerMask::GetMask(std::initializer_list<const char*> list) {
    LayerMask mask;
    for (const char* name : list) {
        int layer = NameToLayer(name);
        // Unknown names are skipped. With the default names, "Water" and "UI" set bits 4 and 5,
        // giving 0x30.
        if (layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
