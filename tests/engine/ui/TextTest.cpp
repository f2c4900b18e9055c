/*
 * Checks text from its bytes to its quads: UTF-8 decoding, colour tags, measuring, line breaking,
 * alignment, and glyph bitmaps in the shared atlas. The label tests set up a Text on a canvas and
 * read its preferred sizes, visible line count and vertices, where each drawn glyph is four
 * vertices. The remaining tests call the font, atlas, parser and layout functions directly,
 * without a canvas. The last one makes sure that buffers used again give the same result as new
 * ones.
 */
#include <cstdio>

#include "UiTestSupport.h"
#include "engine/ui/text/Utf8.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Testing::UiTest;

class TextTest : public UiTest {
protected:
    Text* MakeLabel(const std::string& text, Vector2 size = {400, 200}, int fontSize = 40) {
        // The canvas is made with the first label and then shared. A test that needs another
        // resolution can therefore set it before calling this.
        if (!canvas) canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* label = rt->gameObject()->AddComponent<Text>();
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }
    // The label's quads as drawn, in screen pixels: four vertices each.
    static std::vector<UiMeshVertex> Vertices(Text* label) { return label->mesh().vertices(); }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheDefaultFontLoadsWithABoldFace) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    // Compares addresses: a font that served as its own bold face would fail here.
    EXPECT_NE(&font->boldFace(), font.get());
    EXPECT_GT(font->Ascent(100), 0.0f);
    // Measured from the baseline with up as positive, so the descent is below zero.
    EXPECT_LT(font->Descent(100), 0.0f);
    EXPECT_TRUE(font->HasGlyph(U'A'));
}

TEST_F(TextTest, ALongerStringMeasuresWiderAndBoldWiderStill) {
    Text* shortLabel = MakeLabel("LEVEL 1");
    Text* longLabel = MakeLabel("LEVEL 1000");
    // The same characters as the label before it. The tags must not be measured as text, and the
    // extra width comes from the bold face.
    Text* bold = MakeLabel("<b>LEVEL 1000</b>");
    EXPECT_GT(shortLabel->preferredWidth(), 0.0f);
    EXPECT_GT(longLabel->preferredWidth(), shortLabel->preferredWidth());
    EXPECT_GT(bold->preferredWidth(), longLabel->preferredWidth());
    // Em-sized: twice the size is twice as wide.
    Text* big = MakeLabel("LEVEL 1000", {400, 200}, 80);
    EXPECT_NEAR(big->preferredWidth(), 2.0f * longLabel->preferredWidth(), 1e-3f);
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    Text* one = MakeLabel("coins");
    Text* two = MakeLabel("coins\ncoins");
    // The two texts differ by exactly one line, so the difference is the distance from line to
    // line.
    float lineHeight = two->preferredHeight() - one->preferredHeight();
    EXPECT_GT(lineHeight, 40.0f * 0.9f);
    EXPECT_NEAR(two->preferredWidth(), one->preferredWidth(), 1e-3f);

    Text* wrapped = MakeLabel("one two three four five six", {200, 1000});
    // At least three lines: the first one's height plus two more line steps, with one unit of
    // slack.
    EXPECT_GT(wrapped->preferredHeight(), one->preferredHeight() + 2.0f * lineHeight - 1.0f);
    // The line count is read after mesh() has laid the text out, here and after each later change
    // of settings.
    wrapped->mesh();
    EXPECT_GE(wrapped->visibleLineCount(), 3);
    // Every glyph stays within the width (a little slack for glyph overhang).
    for (const UiMeshVertex& v : Vertices(wrapped)) EXPECT_LE(v.position.x, 100.0f + 4.0f);

    wrapped->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    wrapped->mesh();
    EXPECT_EQ(wrapped->visibleLineCount(), 1);

    Text* longWord = MakeLabel("abcdefghijklmnopqrstuvwxyz", {100, 1000});
    longWord->mesh();
    EXPECT_GT(longWord->visibleLineCount(), 2);  // a word longer than the width breaks between letters
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFitAndOverflowKeepsThem) {
    Text* label = MakeLabel("a\nb\nc", {400, 80});  // one line of 40-unit text is about 47 units high
    label->mesh();
    // Two lines would need about 94 units and the rectangle has 80, so only the first is kept.
    EXPECT_EQ(label->visibleLineCount(), 1);
    // Newlines make no quads: one letter gives four vertices here, and all three give twelve
    // below.
    EXPECT_EQ(Vertices(label).size(), 4u);
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    label->mesh();
    EXPECT_EQ(label->visibleLineCount(), 3);
    EXPECT_EQ(Vertices(label).size(), 12u);
}

TEST_F(TextTest, ColourTagsColourTheirSpanAndUnknownTagsStayText) {
    Text* label = MakeLabel("a<color=#FF0000>b</color>c<color=yellow>d</color>");
    label->SetColor({1, 1, 1, 1});
    std::vector<UiMeshVertex> v = Vertices(label);
    // Only the four letters are drawn, so the vertices of letter n start at 4 * n and the tags
    // leave no quads behind.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[0].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(v[4].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(v[8].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(v[12].color, (Color32{255, 255, 0, 255}));

    Text* literal = MakeLabel("<wave>x</wave>");
    // An unknown tag is drawn as written: 6 + 1 + 7 = 14 characters.
    EXPECT_EQ(Vertices(literal).size(), 4u * 14u);

    Text* plain = MakeLabel("<color=red>x</color>");
    // Even a known tag is plain text now: 11 + 1 + 8 = 20 characters.
    plain->SetSupportRichText(false);
    EXPECT_EQ(Vertices(plain).size(), 4u * 20u);
}

TEST_F(TextTest, ColourTagsTakeTheLabelsAlpha) {
    Text* label = MakeLabel("<color=#00FF00>x</color>");
    label->SetColor({1, 1, 1, 0.5f});
    std::vector<UiMeshVertex> v = Vertices(label);
    ASSERT_EQ(v.size(), 4u);
    // The tag gives red, green and blue, and the label gives the alpha: 0.5 * 255 = 127.5, rounded
    // to 128.
    EXPECT_EQ(v[0].color, (Color32{0, 255, 0, 128}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    Text* upperLeft = MakeLabel("x", {400, 200});
    Text* lowerRight = MakeLabel("x", {400, 200});
    lowerRight->SetAlignment(TextAnchor::LowerRight);
    Text* centred = MakeLabel("x", {400, 200});
    centred->SetAlignment(TextAnchor::MiddleCenter);
    // Measures the quad that is drawn, not the space reserved for the letter, so the checks below
    // allow some distance from the rectangle's edges.
    auto bounds = [](Text* t) {
        Vector2 lo{1e9f}, hi{-1e9f};
        for (const UiMeshVertex& v : t->mesh().vertices()) {
            lo = glm::min(lo, Vector2(v.position));
            hi = glm::max(hi, Vector2(v.position));
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    Rect ul = bounds(upperLeft), lr = bounds(lowerRight), mc = bounds(centred);
    EXPECT_LT(ul.xMin(), -190.0f);  // the rectangle spans -200..200, -100..100
    EXPECT_GT(ul.yMax(), 60.0f);
    EXPECT_GT(lr.xMax(), 190.0f);
    EXPECT_LT(lr.yMin(), -60.0f);
    EXPECT_NEAR(mc.center().x, 0.0f, 3.0f);
}

TEST_F(TextTest, GlyphsAreRasterisedIntoTheAtlasAtTheCanvasPixelScale) {
    // Must come before MakeLabel, which creates the canvas that takes its scale from the screen.
    Screen::SetResolution(2160, 3840);  // scale 2: text rasterised at twice its em size
    Text* label = MakeLabel("M");
    Frames(1);
    FontAtlas& atlas = Font::Atlas();
    EXPECT_TRUE(atlas.dirty() || atlas.generation() > 0);
    std::vector<UiMeshVertex> v = Vertices(label);
    ASSERT_EQ(v.size(), 4u);
    for (const UiMeshVertex& q : v) {
        EXPECT_GE(q.uv.x, 0.0f);
        EXPECT_LE(q.uv.x, 1.0f);
        EXPECT_GE(q.uv.y, 0.0f);
        EXPECT_LE(q.uv.y, 1.0f);
    }
    // 40 units at scale 2 are 80 pixels, the size the label should have asked for.
    const GlyphInfo* glyph = Font::Default()->Rasterize(U'M', 80);
    ASSERT_NE(glyph, nullptr);
    // Vertices 0 and 1 are the lower and upper ends of one side, so their difference is the quad's
    // height in canvas units.
    float quadHeight = v[1].position.y - v[0].position.y;
    EXPECT_NEAR(quadHeight, glyph->height / 2.0f, 1e-3f);  // 80-pixel bitmap over 40 units
}

TEST(FontTest, AFileThatIsNotAFontIsRefusedNamingIt) {
    const Testing::TempFolder folder("rooftop-font");
    const std::string path = folder.File("rooftop-not-a-font.ttf");
    {
        // The file is closed before Load opens it, so the buffered text has reached it by then.
        // The content is longer than a few bytes so that the refusal does not rest on the length
        // alone.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("this is not a font at all, but it is long enough", f);
        std::fclose(f);
    }
    Testing::LogCapture log;
    EXPECT_EQ(Font::Load(path), nullptr);
    EXPECT_TRUE(log.Contains("rooftop-not-a-font.ttf"));
    // A path that cannot be opened ends the same way: no font, and a log entry that names the
    // path.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

TEST(FontAtlasTest, AFullAtlasGrowsKeepingItsGlyphsThenEmptiesAtItsLargest) {
    FontAtlas atlas;
    std::uint32_t generation = atlas.generation();
    int x = 0, y = 0;
    const std::uint8_t ink[4] = {255, 255, 255, 255};
    // The first block lands at the atlas origin, which is why pixels()[0] can stand for it in the
    // checks below.
    ASSERT_TRUE(atlas.Allocate(2, 2, x, y));
    atlas.Write(x, y, 2, 2, ink, 2);
    int filled = 0;
    while (atlas.width() == FontAtlas::kInitialSize && atlas.Allocate(500, 500, x, y)) ++filled;
    // Growing must change the generation, by which a holder of the atlas can tell that it is no
    // longer the same.
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_EQ(atlas.pixels()[0], 255);  // the first glyph survived the growth
    // Takes blocks until one no longer fits. Allocate may fail only once the atlas has reached its
    // largest size, which the next two checks confirm.
    while (atlas.Allocate(1000, 1000, x, y)) {
    }
    EXPECT_EQ(atlas.width(), FontAtlas::kMaximumSize);
    EXPECT_EQ(atlas.height(), FontAtlas::kMaximumSize);
    // Emptying is a separate step: a failed Allocate does not do it by itself, and growth does not
    // count as a reset.
    atlas.Reset();
    EXPECT_EQ(atlas.pixels()[0], 0);
    EXPECT_EQ(atlas.resets(), 1u);
    EXPECT_TRUE(atlas.Allocate(1000, 1000, x, y));
}

TEST(RichTextTest, ColoursParseFromHexAndNames) {
    EXPECT_EQ(RichText::ParseColor("#ff0000"), (Color{1, 0, 0, 1}));
    // Two further digits are the alpha: hex 80 is 128, out of 255.
    EXPECT_EQ(RichText::ParseColor("#00FF0080")->a, 128.0f / 255.0f);
    // In the short form each digit stands for a pair, so f is read as ff.
    EXPECT_EQ(RichText::ParseColor("#fff"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(RichText::ParseColor("RED"), (Color{1, 0, 0, 1}));
    // Refused are a digit count that fits no form, digits that are not hexadecimal, and a word
    // that merely begins with a colour name.
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("#gg0000").has_value());
    EXPECT_FALSE(RichText::ParseColor("reddish").has_value());
}

TEST(Utf8Test, MalformedBytesDecodeAsReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("h\xC3\xA9"), U"h\u00e9");
    EXPECT_EQ(Utf8::Decode("\xC3"), U"\uFFFD");
    // The first two bytes of a three-byte character give one replacement for each byte, not one
    // for the whole broken sequence.
    EXPECT_EQ(Utf8::Decode("\xE2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    std::string s = "a\xE2\x82\xAC";
    // Removes the whole last character, here three bytes, so the string never ends in half a
    // sequence.
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    // Counts characters and not bytes: six bytes are two characters.
    EXPECT_EQ(Utf8::Length("\xE2\x82\xAC\xE2\x82\xAC"), 2u);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Layouts into kept buffers (what a label does each time its text changes) must not keep
// anything of the text laid out before.
TEST(TextLayoutTest, LayingOutIntoUsedBuffersMatchesAFreshLayout) {
    std::shared_ptr<Font> font = Font::Default();
    // These buffers live outside the loop, so each pass starts with whatever the one before left
    // in them.
    std::u32string decoded;
    std::vector<StyledChar> chars;
    std::vector<Color> colors;
    TextBlock block;
    // Each text is shorter than the one before and the last is empty, so leftover characters,
    // colours or lines would show up in the comparisons.
    const std::string texts[] = {"a <color=red>long</color> first line\nand a second", "#42", ""};
    for (const std::string& text : texts) {
        Utf8::DecodeInto(text, decoded);
        EXPECT_EQ(decoded, Utf8::Decode(text));
        RichText::Parse(decoded, Color::White(), false, false, true, chars, colors);
        std::vector<StyledChar> fresh = RichText::Parse(decoded, Color::White(), false, false, true);
        // This has to stop the test, because the loop below uses the size of chars to index fresh.
        ASSERT_EQ(chars.size(), fresh.size()) << text;
        for (std::size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, fresh[i].color) << text;
        LayoutText(chars, *font, 32.0f, 1.0f, 200.0f, block);
        TextBlock expected = LayoutText(fresh, *font, 32.0f, 1.0f, 200.0f);
        EXPECT_EQ(block.glyphs.size(), expected.glyphs.size()) << text;
        EXPECT_EQ(block.lines.size(), expected.lines.size()) << text;
        // Exact equality is right here: both layouts do the same arithmetic on the same input, so
        // any difference comes from the reused block.
        EXPECT_EQ(block.width, expected.width) << text;
        EXPECT_EQ(block.height, expected.height) << text;
    }
}

}  // namespace
}  // namespace Engine
