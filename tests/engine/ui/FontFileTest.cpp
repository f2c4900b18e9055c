// Damaged font files are refused before the TrueType parser reads them, and text falls back to
// the default font. Fixtures: tests/fixtures/fonts (the tiny ones from make_tiny_fonts.py).

#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

// Pairs a file in the fonts fixture folder with a piece of the log message that has to name its
// damage.
struct BadFont {
    const char* file;
    const char* problem;
};

class DamagedFontTest : public ::testing::TestWithParam<BadFont> {};

TEST_P(DamagedFontTest, IsRefusedAsNotATrueTypeFont) {
    // Has to exist before Load runs, or the message would be missed. The general wording and the
    // particular problem are checked apart, so a file refused for some other reason still fails.
    Testing::LogCapture log;
    EXPECT_EQ(Font::Load(Testing::FixturePath(std::string("fonts/") + GetParam().file)), nullptr);
    EXPECT_TRUE(log.Contains("not a TrueType font (")) << (log.messages.empty() ? "" : log.messages.back().text);
    EXPECT_TRUE(log.Contains(GetParam().problem)) << (log.messages.empty() ? "" : log.messages.back().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedFontTest,
    ::testing::Values(
        BadFont{"dejavu-cut-in-directory-124.ttf", "the table directory runs past the end"},
        BadFont{"dejavu-tables-cut-328.ttf", "runs past the end of the file"},
        BadFont{"tiny-cmap-search-fields-wrong.ttf", "search fields"},
        BadFont{"tiny-cmap-format-2.ttf", "format this reader does not know"},
        BadFont{"tiny-metric-count-beyond-glyphs.ttf", "table 'hhea': metric count"},
        BadFont{"tiny-glyph-made-of-itself.ttf", "glyph 1 is made of itself"},
        BadFont{"tiny-glyph-beyond-glyf.ttf", "lies outside the glyph table"},
        BadFont{"tiny-kerning-without-pairs.ttf", "covers glyphs it has no pairs for"},
        BadFont{"tiny-component-placed-by-matching-points.ttf", "glyph 1 places a component by matching points"},
        // stb_truetype reads the point after a contour's first when that is off the curve.
        BadFont{"tiny-contour-of-one-off-curve-point.ttf", "glyph 1 ends with a contour of one point off the curve"}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.file; *c && *c != '.'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(FontFileTest, TheSoundTinyFontLoadsMeasuresAndDrawsItsGlyph) {
    auto font = Font::Load(Testing::FixturePath("fonts/tiny-sound.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(U'A'));
    EXPECT_FALSE(font->HasGlyph(U'B'));
    // The size equals the units per em, so the advance comes back in font units. At size 100
    // below, 100 units shrink to 10 pixels.
    EXPECT_FLOAT_EQ(font->Advance(U'A', 1000.0f), 500.0f);
    const GlyphInfo* glyph = font->Rasterize(U'A', 100);  // a 100 x 100 unit square at 1000 units per em
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->width, 10);
    EXPECT_EQ(glyph->height, 10);
}

TEST(FontFileTest, AGroupMappingToAGlyphIdBeyondTheIntRangeGivesTheMissingGlyph) {
    // stb_truetype hands the 32-bit id 0xFFFFFFF0 back as -16; every table read with it would lie
    // before its table.
    auto font = Font::Load(Testing::FixturePath("fonts/tiny-group-map-to-negative-glyph.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->HasGlyph(U'A'));
    EXPECT_FLOAT_EQ(font->Advance(U'A', 1000.0f), 500.0f);  // the missing glyph's advance
    EXPECT_FLOAT_EQ(font->Kerning(U'A', U'A', 1000.0f), 0.0f);
    EXPECT_EQ(font->Rasterize(U'A', 100), nullptr);  // glyph 0 has no outline
}

TEST(FontFileTest, AnOutlineFarBeyondItsHeadersBoxIsDrawnWithoutStoppingTheRasteriser) {
    // Drawn into the header's box, stb_truetype stops on "z->ey >= scan_y_top" at 4 to 6 pixels.
    auto font = Font::Load(Testing::FixturePath("fonts/tiny-outline-far-beyond-its-box.ttf"));
    ASSERT_NE(font, nullptr);
    for (int pixels = 1; pixels <= 64; ++pixels) font->Rasterize(U'A', pixels);
    const GlyphInfo* glyph = font->Rasterize(U'A', 5);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->width, 23) << "the box of the points, x -2608 to 3002 units: pixels -11 to 12";
}

TEST(FontFileTest, AnOutlineBeyondTheBoxItsHeaderClaimsIsDrawnWhole) {
    // The header says 10 x 10 units; the points span 100 x 100, which at 100 pixels per 1000
    // units is 10 x 10 pixels.
    auto font = Font::Load(Testing::FixturePath("fonts/tiny-outline-beyond-its-box.ttf"));
    ASSERT_NE(font, nullptr);
    for (int pixels : {24, 100, Font::kMaximumPixelSize}) {
        const GlyphInfo* glyph = font->Rasterize(U'A', pixels);
        ASSERT_NE(glyph, nullptr) << pixels;
        EXPECT_EQ(glyph->width, (pixels * 100 + 999) / 1000) << pixels;
        EXPECT_EQ(glyph->height, glyph->width) << pixels;
    }
}

// Game objects need a running engine; the loading tests above do without one.
class TextFontTest : public Testing::EngineTest {};

TEST_F(TextFontTest, TextGivenADamagedFontUsesTheDefaultFont) {
    GameObject* go = GameObject::Create("Label");
    Text* text = go->AddComponent<Text>();
    // Load returns null for this file, so SetFont receives null and font() answers with the
    // default font.
    text->SetFont(Font::Load(Testing::FixturePath("fonts/dejavu-tables-cut-328.ttf")));
    EXPECT_EQ(text->font(), Font::Default());
}

}  // namespace
}  // namespace Engine
