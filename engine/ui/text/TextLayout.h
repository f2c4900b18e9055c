#pragma once
// Breaks styled characters into lines and places each glyph, in local units, relative to the
// top-left corner of the text block (x right, y up, so baselines are negative). Lines break at
// '\n', and when a width is given, after the last space that fits (a word longer than the
// width breaks between characters). Line widths leave out trailing spaces.

#include <vector>

#include "engine/ui/text/RichText.h"

namespace Engine {

class Font;

struct PlacedGlyph {
    char32_t codepoint = 0;
    const Font* face = nullptr;  // the regular or the bold face
    float x = 0.0f;              // pen position on the line
    float advance = 0.0f;
    Color color;
    bool italic = false;
    int line = 0;
};

struct TextLine {
    float width = 0.0f;
    float baseline = 0.0f;  // below the block's top (negative)
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // first ascent to last descent
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;  // negative

    // Height of the first `lineCount` lines.
    float HeightOfLines(int lineCount) const;
};

// `wrapWidth` <= 0 lays each paragraph on one line. `lineSpacing` multiplies the line height.
TextBlock LayoutText(const std::vector<StyledChar>& chars, const Font& font, float fontSize, float lineSpacing,
                     float wrapWidth);
// The same into `block` (replaced), reusing its lists' storage.
void LayoutText(const std::vector<StyledChar>& chars, const Font& font, float fontSize, float lineSpacing,
                float wrapWidth, TextBlock& block);

}  // namespace Engine
