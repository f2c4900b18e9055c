#pragma once
// A TrueType face read with stb_truetype: metrics for laying text out at any em size (in
// local units, exact and independent of rasterising), and glyphs rasterised at whole-pixel em
// sizes into the shared FontAtlas on first use. A font may name a bold face for <b> and bold
// styles (itself otherwise). Fonts are immutable after loading apart from the glyph cache.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "engine/ui/text/FontAtlas.h"

namespace Engine {

// A glyph in the atlas. The bitmap's top-left corner lies (left, top) pixels from the pen on
// the baseline, y pointing down (top is negative above the baseline).
struct GlyphInfo {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels
    int left = 0, top = 0;
};

class Font {
public:
    static constexpr int kMaximumPixelSize = 512;  // em pixels; larger text is rasterised at this and scaled

    // Null with an error naming the file when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, const std::string& name);
    // DejaVu Sans with DejaVu Sans Bold as its bold face, loaded once (null if missing).
    static std::shared_ptr<Font> Default();
    static FontAtlas& Atlas();

    const std::string& name() const { return _name; }
    const Font& boldFace() const { return _bold ? *_bold : *this; }
    void SetBoldFace(std::shared_ptr<Font> bold) { _bold = std::move(bold); }

    // Vertical metrics for an em of `em` units: ascent above the baseline (positive), descent
    // below it (negative), and the gap between lines.
    float Ascent(float em) const { return static_cast<float>(_ascent) * Scale(em); }
    float Descent(float em) const { return static_cast<float>(_descent) * Scale(em); }
    float LineGap(float em) const { return static_cast<float>(_lineGap) * Scale(em); }
    float Advance(char32_t codepoint, float em) const;
    float Kerning(char32_t left, char32_t right, float em) const;
    bool HasGlyph(char32_t codepoint) const;

    // The glyph rasterised at `pixelEm` (clamped to 1..kMaximumPixelSize); null for a glyph
    // without pixels (a space) or when the atlas has no room.
    const GlyphInfo* Rasterize(char32_t codepoint, int pixelEm) const;

private:
    Font() = default;
    float Scale(float em) const { return stbtt_ScaleForMappingEmToPixels(&_info, em); }
    int GlyphIndex(char32_t codepoint) const;

    std::string _name;
    std::vector<unsigned char> _data;  // stb_truetype reads from it for the font's life
    stbtt_fontinfo _info{};
    int _ascent = 0, _descent = 0, _lineGap = 0;  // font units
    std::shared_ptr<Font> _bold;
    struct CachedGlyph {
        bool hasPixels = false;
        GlyphInfo info;
    };
    mutable std::unordered_map<std::uint64_t, CachedGlyph> _glyphs;  // key: codepoint, pixel em
    mutable std::uint32_t _atlasResets = 0;
};

}  // namespace Engine
