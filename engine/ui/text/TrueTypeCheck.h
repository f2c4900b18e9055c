#pragma once
// Checks a TrueType file's structure before stb_truetype reads it: stb_truetype trusts every
// offset and count in the file, so a damaged or hostile font would make it read far outside
// the bytes. Every table it reads (head, hhea, hmtx, maxp, loca, glyf, cmap, kern, GPOS) must lie
// inside the file, and every glyph, cmap segment and kerning record inside its table.

#include <string>
#include <vector>

namespace Engine {

// Empty when the font is sound; else what is wrong ("table 'glyf': glyph 12 runs past its end").
std::string TrueTypeProblem(const std::vector<unsigned char>& data);

}  // namespace Engine
