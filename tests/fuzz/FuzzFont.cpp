// TrueType fonts: loaded, then measured and drawn for a few code points, one taken from the input.
#include <vector>

#include "FuzzSupport.h"
#include "engine/ui/text/Font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = Engine::Font::FromMemory(std::vector<unsigned char>(data, data + size), "fuzz.ttf");
    if (!font) return 0;
    for (char32_t c : {U'A', U'g', U' ', U'\u00e9', U'\u4e2d', static_cast<char32_t>(size % 0x11000)}) {
        font->HasGlyph(c);
        font->Advance(c, 24.0f);
        font->Kerning(c, U'A', 24.0f);
        font->Rasterize(c, 24);
    }
    return 0;
}
