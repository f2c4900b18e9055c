#pragma once
// Which of the 32 layers collide with which (all pairs by default). Symmetric: ignoring a with b
// also ignores b with a. Bullet reads a layer's row as the collision mask of its objects.

#include <array>
#include <cstdint>

namespace Engine {

class CollisionMatrix {
public:
    CollisionMatrix() { _rows.fill(0xFFFFFFFFu); }

    static bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
    // Layers outside 0..31 are refused with an error; answers whether anything changed.
    bool Ignore(int a, int b, bool ignore);
    bool Ignored(int a, int b) const;
    std::uint32_t MaskOf(int layer) const { return ValidLayer(layer) ? _rows[layer] : 0u; }

private:
    std::array<std::uint32_t, 32> _rows;
};

}  // namespace Engine
