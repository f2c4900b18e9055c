/*
 * Packs glyph bitmaps into one byte-per-pixel image by filling horizontal shelves, left to right
 * and then downwards. Allocate finds a place on the current shelf, starts a new shelf or calls
 * Grow, and Write then copies the pixels to that place. Grow and Reset raise the generation and
 * mark the image dirty; Write marks it dirty only, since regions handed out earlier stay where
 * they are.
 */
#include "engine/ui/text/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {
constexpr int kGap = 1;  // pixels between glyphs, so bilinear filtering does not bleed
}

FontAtlas::FontAtlas() : _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0) {}

bool FontAtlas::Allocate(int w, int h, int& x, int& y) {
    // The gap counts towards the limit, so the longest side that can be placed is 4095 pixels.
    if (w <= 0 || h <= 0 || w + kGap > kMaximumSize || h + kGap > kMaximumSize) return false;
    for (;;) {
        if (_shelfX + w + kGap > _width) {  // next row
            _shelfY += _shelfHeight;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (_shelfX + w + kGap <= _width && _shelfY + h + kGap <= _height) break;
        if (!Grow()) return false;
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + kGap;
    _shelfHeight = std::max(_shelfHeight, h + kGap);
    return true;
}

bool FontAtlas::Grow() {
    // Height catches up with width: 1024x1024 becomes 2048x1024, then 2048x2048. Rows are
    // contiguous, so extra height appends zeros and moves no pixel.
    if (_height < _width && _height * 2 <= kMaximumSize) {
        _height *= 2;
        _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
    } else if (_width * 2 <= kMaximumSize) {
        // Widen: rows move apart; the packed rows keep their pixel positions.
        int newWidth = _width * 2;
        std::vector<std::uint8_t> wider(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(_height), 0);
        for (int row = 0; row < _height; ++row) {
            std::memcpy(&wider[static_cast<std::size_t>(row) * newWidth],
                        &_pixels[static_cast<std::size_t>(row) * _width], static_cast<std::size_t>(_width));
        }
        _pixels.swap(wider);
        _width = newWidth;
        // The filled rows' right halves are free now, but the packer only fills forwards: start a new row.
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    } else {
        return false;
    }
    ++_generation;
    _dirty = true;
    return true;
}

void FontAtlas::Write(int x, int y, int w, int h, const std::uint8_t* source, int stride) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > _width || y + h > _height) return;
    for (int row = 0; row < h; ++row) {
        std::memcpy(&_pixels[static_cast<std::size_t>(y + row) * _width + x],
                    source + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(w));
    }
    _dirty = true;
}

void FontAtlas::Reset() {
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_generation;
    // Grow leaves this count alone, because growing keeps the pixels already written and their
    // positions.
    ++_resets;
    _dirty = true;
}

}  // namespace Engine
