#pragma once
// What the interface toolkit hands to the renderer: batches of indexed triangles in screen
// pixels (origin bottom left), in draw order, each with one texture and one material. A batch
// with an atlas draws from that font atlas (upload it when it is dirty); otherwise textureId
// names a renderer texture, 0 meaning plain white.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class FontAtlas;

// 8-bit RGBA colour, as vertices carry it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UiMeshVertex {
    Vector3 position{0.0f};  // the graphic's local units while a mesh is built; screen pixels in a batch
    Vector2 uv{0.0f};        // texture coordinates, 0..1, origin bottom left
    Color32 color;
};

struct UiTexture {
    std::uint32_t id = 0;              // renderer texture; 0: white
    const FontAtlas* atlas = nullptr;  // set for text: the alpha atlas replaces `id`
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

struct UiBatch {
    UiTexture texture;
    const void* material = nullptr;  // opaque to the toolkit; null: the default interface material
    bool clipped = false;            // draw only inside clipRect (a scissor)
    Rect clipRect;                   // screen pixels
    int sortingOrder = 0;            // of the canvas the batch belongs to
    std::vector<UiMeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, three per face; either winding (draw without culling)
};

inline Color32 Color32::From(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace Engine
