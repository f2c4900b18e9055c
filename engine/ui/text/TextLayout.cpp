/*
 * Places styled characters on lines in one pass. LayoutText picks the face, advance and kerning
 * for each character and hands the glyph to a LineBreaker, which appends it to the block and
 * starts a new line when the wrap width is exceeded. Once the last line is ended, LayoutText fills
 * in baselines and the block's size from the finished lines.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>

#include "engine/ui/text/Font.h"

namespace Engine {
namespace {

// Writes straight into the caller's block, which must outlive it. Glyphs from _lineStart onwards
// belong to the open line, and _lastSpace indexes a space among them or is kNone.
class LineBreaker {
public:
    LineBreaker(TextBlock& block, float wrapWidth) : _block(block), _wrapWidth(wrapWidth) {}

    void Add(PlacedGlyph g, float kern) {
        bool lineEmpty = _lineStart == _block.glyphs.size();
        float x = lineEmpty ? 0.0f : _pen + kern;
        // Spaces may hang past the width without breaking. The first glyph of a line is placed
        // even if it is too wide, so no empty line is made for it.
        if (_wrapWidth > 0.0f && g.codepoint != U' ' && !lineEmpty && x + g.advance > _wrapWidth) {
            // With width 50 and 10 units per glyph, "ab cdef" reaches e at x = 50. The c and d
            // move down to 0 and 10, and e follows at 20.
            if (_lastSpace != kNone) {
                MoveWordToNewLine();
            } else {
                EndLine();
            }
            x = _pen;
        }
        g.x = x;
        g.line = _line;
        _pen = x + g.advance;
        if (g.codepoint == U' ') _lastSpace = _block.glyphs.size();
        _block.glyphs.push_back(g);
    }

    void EndLine() {
        TextLine line;
        for (std::size_t i = _lineStart; i < _block.glyphs.size(); ++i) {
            const PlacedGlyph& g = _block.glyphs[i];
            // Inner spaces still count, because the glyphs after them have a larger x.
            if (g.codepoint != U' ') line.width = std::max(line.width, g.x + g.advance);
        }
        _block.lines.push_back(line);
        ++_line;
        _lineStart = _block.glyphs.size();
        _pen = 0.0f;
        _lastSpace = kNone;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The glyphs after the last space start the next line; the space is dropped.
    void MoveWordToNewLine() {
        std::vector<PlacedGlyph> word(_block.glyphs.begin() + static_cast<std::ptrdiff_t>(_lastSpace) + 1,
                                      _block.glyphs.end());
        _block.glyphs.resize(_lastSpace + 1);
        // The space must still be in the list here, so that EndLine takes it as part of the old
        // line; only then is it removed and _lineStart moved back onto the word.
        EndLine();
        _block.glyphs.pop_back();  // the space, now past the end of the ended line
        _lineStart = _block.glyphs.size();
        float shift = word.empty() ? 0.0f : word.front().x;
        for (PlacedGlyph& g : word) {
            g.x -= shift;
            g.line = _line;
            _block.glyphs.push_back(g);
        }
        _pen = word.empty() ? 0.0f : word.back().x + word.back().advance;
    }

    TextBlock& _block;
    float _wrapWidth;
    std::size_t _lineStart = 0;
    std::size_t _lastSpace = kNone;
    float _pen = 0.0f;
    int _line = 0;
};

}  // namespace

float TextBlock::HeightOfLines(int lineCount) const {
    if (lineCount <= 0) return 0.0f;
    return ascent - descent + static_cast<float>(lineCount - 1) * lineHeight;
}

TextBlock LayoutText(const std::vector<StyledChar>& chars, const Font& font, float fontSize, float lineSpacing,
                     float wrapWidth) {
    TextBlock block;
    LayoutText(chars, font, fontSize, lineSpacing, wrapWidth, block);
    return block;
}

void LayoutText(const std::vector<StyledChar>& chars, const Font& font, float fontSize, float lineSpacing,
                float wrapWidth, TextBlock& block) {
    block.glyphs.clear();
    block.lines.clear();
    block.width = 0.0f;
    block.height = 0.0f;
    block.ascent = font.Ascent(fontSize);
    block.descent = font.Descent(fontSize);
    block.lineHeight = (block.ascent - block.descent + font.LineGap(fontSize)) * lineSpacing;
    if (chars.empty()) return;

    LineBreaker breaker(block, wrapWidth);
    const StyledChar* previous = nullptr;
    for (const StyledChar& c : chars) {
        if (c.codepoint == U'\n') {
            breaker.EndLine();
            previous = nullptr;
            continue;
        }
        // Skipped without ending a line, so "\r\n" breaks once.
        if (c.codepoint == U'\r') continue;
        PlacedGlyph g;
        g.codepoint = c.codepoint;
        g.face = c.bold ? &font.boldFace() : &font;
        g.advance = g.face->Advance(c.codepoint, fontSize);
        g.color = c.color;
        g.italic = c.italic;
        // Kerning needs both characters in the same face, so it is left out where bold begins or
        // ends.
        float kern =
            previous && previous->bold == c.bold ? g.face->Kerning(previous->codepoint, c.codepoint, fontSize) : 0.0f;
        breaker.Add(g, kern);
        previous = &c;
    }
    // Ends the last line even if it is empty: "a\n" has two lines.
    breaker.EndLine();

    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        block.lines[i].baseline = -(block.ascent + static_cast<float>(i) * block.lineHeight);
        block.width = std::max(block.width, block.lines[i].width);
    }
    block.height = block.HeightOfLines(static_cast<int>(block.lines.size()));
}

}  // namespace Engine
