#pragma once
// Names of textures that live in the render backend (interface images, glyph atlases, render
// texture colour buffers). Ids are unique for the whole process, so a stale id held past a
// backend change never names another texture; 0 means "no texture".

#include <compare>
#include <cstdint>

#include "engine/platform/PixelSize.h"

namespace Engine {

struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
    friend auto operator<=>(TextureId, TextureId) = default;
    static TextureId Next();
};

enum class TextureFormat {
    RGBA8,   // 4 bytes a pixel, red first
    Alpha8,  // 1 byte a pixel: coverage (glyphs); sampled as white with that alpha
};

inline int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::RGBA8 ? 4 : 1;
}

enum class TextureFilter { Point, Bilinear };

}  // namespace Engine
