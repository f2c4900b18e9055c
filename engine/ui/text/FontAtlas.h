#pragma once
// The one alpha atlas that every font rasterises its glyphs into, CPU-side: one byte of
// coverage per pixel, row-major, row 0 at v = 0. The renderer uploads it when dirty and clears
// the flag. It grows (up to 4096 x 4096) when full; when it cannot, it is emptied and fonts
// rasterise again. Either change bumps `generation`: meshes built before must be rebuilt.

#include <cstdint>
#include <vector>

namespace Engine {

class FontAtlas {
public:
    static constexpr int kInitialSize = 1024;  // pixels
    static constexpr int kMaximumSize = 4096;  // pixels

    FontAtlas();

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    bool dirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }
    std::uint32_t generation() const { return _generation; }
    // Counts the times the atlas was emptied (fonts drop their glyph caches when it changes).
    std::uint32_t resets() const { return _resets; }

    // Reserves a w x h pixel region (with a one-pixel gap to its neighbours); false when even
    // the largest atlas has no room left.
    bool Allocate(int w, int h, int& x, int& y);
    // Copies a coverage bitmap (rows top to bottom, `stride` bytes apart) to (x, y).
    void Write(int x, int y, int w, int h, const std::uint8_t* source, int stride);
    // Empties the atlas, keeping its size.
    void Reset();

private:
    bool Grow();

    int _width = kInitialSize;
    int _height = kInitialSize;
    std::vector<std::uint8_t> _pixels;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the row being filled
    bool _dirty = true;
    std::uint32_t _generation = 1;
    std::uint32_t _resets = 0;
};

}  // namespace Engine
