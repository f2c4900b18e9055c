#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/ui/text/TrueTypeCheck.h"

namespace Engine {

namespace {
constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A glyph's outline as stb_truetype reads it, drawn into a box taken from its own points. The box
// the glyph's header claims may be smaller than its outline (a hostile or damaged font), and the
// rasteriser stops on an assertion when an edge leaves the bitmap; every edge of a curve lies
// within the box of its points, control points included.
class GlyphOutline {
public:
    GlyphOutline(const stbtt_fontinfo& info, int glyph) : _info(info) {
        _count = stbtt_GetGlyphShape(&_info, glyph, &_vertices);
    }
    ~GlyphOutline() { stbtt_FreeShape(&_info, _vertices); }
    GlyphOutline(const GlyphOutline&) = delete;
    GlyphOutline& operator=(const GlyphOutline&) = delete;

    // The box in pixels at `scale`, y down; empty for a glyph without an outline.
    void PixelBox(float scale, int& x0, int& y0, int& x1, int& y1) const {
        if (_count <= 0) return;
        int minX = _vertices[0].x, maxX = minX, minY = _vertices[0].y, maxY = minY;
        auto take = [&](int x, int y) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        };
        for (int i = 0; i < _count; ++i) {
            const stbtt_vertex& v = _vertices[i];
            take(v.x, v.y);
            if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) take(v.cx, v.cy);
            if (v.type == STBTT_vcubic) take(v.cx1, v.cy1);
        }
        x0 = static_cast<int>(std::floor(static_cast<float>(minX) * scale));
        x1 = static_cast<int>(std::ceil(static_cast<float>(maxX) * scale));
        y0 = static_cast<int>(std::floor(static_cast<float>(-maxY) * scale));
        y1 = static_cast<int>(std::ceil(static_cast<float>(-minY) * scale));
    }

    // Draws into a w x h bitmap whose top-left pixel is (x0, y0) of PixelBox.
    void Draw(unsigned char* pixels, int w, int h, float scale, int x0, int y0) const {
        stbtt__bitmap bitmap{w, h, w, pixels};
        constexpr float kFlatnessPixels = 0.35f;  // as stb_truetype's own glyph bitmaps
        stbtt_Rasterize(&bitmap, kFlatnessPixels, _vertices, _count, scale, scale, 0.0f, 0.0f, x0, y0, 1, nullptr);
    }

private:
    const stbtt_fontinfo& _info;
    stbtt_vertex* _vertices = nullptr;
    int _count = 0;
};

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font '" + path + "': cannot be read");
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, const std::string& name) {
    std::shared_ptr<Font> font(new Font());
    font->_name = name;
    // Moved into the font before parsing, because stbtt_InitFont keeps a pointer to these bytes
    // rather than a copy.
    font->_data = std::move(data);
    // stb_truetype trusts every offset in the file: its structure is checked first.
    std::string problem = TrueTypeProblem(font->_data);
    // The order matters: stbtt_InitFont runs only if the structure check found no problem.
    if (problem.empty() && !stbtt_InitFont(&font->_info, font->_data.data(), 0)) problem = "unreadable tables";
    if (!problem.empty()) {
        Debug::LogError("Font '" + name + "': not a TrueType font (" + problem + ")");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->_info, &font->_ascent, &font->_descent, &font->_lineGap);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The static keeps the first result, even a null one, so a failed load is not tried again. A
    // missing bold file still leaves a usable regular face.
    static std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> regular = Load(kDefaultRegular);
        if (regular) regular->SetBoldFace(Load(kDefaultBold));
        return regular;
    }();
    return font;
}

FontAtlas& Font::Atlas() {
    static FontAtlas atlas;
    return atlas;
}

int Font::GlyphIndex(char32_t codepoint) const {
    // 0: the missing-glyph box, also for a mapping to a glyph the font does not have. A group
    // mapping (cmap formats 12 and 13) can name any 32-bit glyph id, which stb_truetype hands back
    // as a negative int; every table read with it would then lie before its table.
    int glyph = stbtt_FindGlyphIndex(&_info, static_cast<int>(codepoint));
    return glyph >= 0 && glyph < _info.numGlyphs ? glyph : 0;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

float Font::Advance(char32_t codepoint, float em) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info, GlyphIndex(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(em);
}

float Font::Kerning(char32_t left, char32_t right, float em) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_info, GlyphIndex(left), GlyphIndex(right))) * Scale(em);
}

const GlyphInfo* Font::Rasterize(char32_t codepoint, int pixelEm) const {
    FontAtlas& atlas = Atlas();
    if (_atlasResets != atlas.resets()) {
        _glyphs.clear();
        _atlasResets = atlas.resets();
    }
    pixelEm = std::clamp(pixelEm, 1, kMaximumPixelSize);
    std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 32 | static_cast<std::uint32_t>(pixelEm);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second.hasPixels ? &it->second.info : nullptr;

    const float scale = Scale(static_cast<float>(pixelEm));
    GlyphOutline outline(_info, GlyphIndex(codepoint));
    CachedGlyph cached;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    outline.PixelBox(scale, x0, y0, x1, y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        if (!atlas.Allocate(w, h, ax, ay)) {
            // Full at its largest: empty it; the next canvas update rasterises what it needs again.
            Debug::LogWarning("Font atlas full: emptied");
            atlas.Reset();
            _glyphs.clear();
            _atlasResets = atlas.resets();
            return nullptr;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        outline.Draw(bitmap.data(), w, h, scale, x0, y0);
        atlas.Write(ax, ay, w, h, bitmap.data(), w);
        cached.hasPixels = true;
        cached.info = GlyphInfo{ax, ay, w, h, x0, y0};
    }
    auto [it, inserted] = _glyphs.emplace(key, cached);
    return it->second.hasPixels ? &it->second.info : nullptr;
}

}  // namespace Engine
