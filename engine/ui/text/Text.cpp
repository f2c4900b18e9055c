/*
 * Builds a label's quads and reports its natural size. Both go through Layout, which decodes the
 * string, applies markup and breaks lines into one shared scratch block, so a returned reference
 * holds the result of the latest call only. OnPopulateMesh trims lines that do not fit, rasterises
 * the remaining glyphs into the shared atlas, and then emits one quad per glyph image. It records
 * the atlas generation and pixel scale it used, and MeshIsStale compares them with the current
 * ones.
 */
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Utf8.h"

namespace Engine {
namespace {

constexpr float kItalicSlant = 0.2f;    // x shift per unit of height above the baseline
constexpr float kFitTolerance = 0.01f;  // local units a line may exceed the height and still show

// 0, 0.5 or 1: where the anchor sits along x and along y (y from the top).
float HorizontalFraction(TextAnchor a) {
    // Relies on the enum running row by row, three anchors to a row: MiddleRight is 5, so 5 % 3 =
    // 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float VerticalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace

Text::Text() : _font(Font::Default()) {}

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}
void Text::SetFont(std::shared_ptr<Font> font) {
    _font = font ? std::move(font) : Font::Default();
    Changed();
}
void Text::SetFontSize(int size) {
    _fontSize = std::clamp(size, 0, 1000);
    Changed();
}
void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    // An infinite or NaN spacing would spread through the line height into each baseline and the
    // block height.
    _lineSpacing = std::isfinite(spacing) ? spacing : 1.0f;
    Changed();
}
void Text::SetSupportRichText(bool value) {
    _richText = value;
    Changed();
}
void Text::SetAlignment(TextAnchor anchor) {
    _alignment = anchor;
    // Alignment moves the finished lines without changing their size, so the layout is not marked
    // dirty.
    SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _verticalOverflow = mode;
    Changed();
}

const TextBlock& Text::Layout(float wrapWidth) const {
    LayoutScratch& s = _scratch;
    // Without a size there is nothing to measure: the empty block has no lines and zero width and
    // height.
    if (!_font || _fontSize <= 0) {
        s.block = TextBlock{};
        return s.block;
    }
    bool bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldItalic;
    bool italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldItalic;
    Utf8::DecodeInto(_text, s.decoded);
    RichText::Parse(s.decoded, color(), bold, italic, _richText, s.chars, s.colors);
    LayoutText(s.chars, *_font, static_cast<float>(_fontSize), _lineSpacing, wrapWidth, s.block);
    return s.block;
}

float Text::preferredWidth() const {
    return Layout(0.0f).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0.0f;
    return Layout(wrap).height;
}

void Text::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    const TextBlock& block = Layout(0.0f);
    rt->SetSizeDelta({block.width, block.height});
}

float Text::PixelScale() const {
    Canvas* c = gameObject() ? canvas() : nullptr;
    return c ? c->scaleFactor() : 1.0f;
}

bool Text::MeshIsStale() const {
    // The atlas generation starts at 1 and the recorded one at 0, so a label that has not been
    // built yet counts as stale.
    return _builtAtlasGeneration != Font::Atlas().generation() || _builtPixelScale != PixelScale();
}

void Text::OnPopulateMesh(UiVertexHelper& mesh) {
    FontAtlas& atlas = Font::Atlas();
    _builtPixelScale = PixelScale();
    Rect r = rectTransform()->rect();
    bool wrap = _horizontalOverflow == HorizontalWrapMode::Wrap;
    // A zero-width rectangle would put every character on its own line: treat it as no limit.
    const TextBlock& block = Layout(wrap && r.width > 0.0f ? r.width : 0.0f);
    int lines = static_cast<int>(block.lines.size());
    // Whole lines are dropped from the bottom. With ascent 8, descent -2 and line height 12, three
    // lines need 34 units and two need 22, so a height of 30 shows two.
    if (_verticalOverflow == VerticalWrapMode::Truncate) {
        while (lines > 0 && block.HeightOfLines(lines) > r.height + kFitTolerance) --lines;
    }
    _visibleLines = lines;
    if (lines == 0) {
        // Recorded even with nothing to draw; otherwise MeshIsStale would go on reporting a
        // change.
        _builtAtlasGeneration = atlas.generation();
        return;
    }
    float top = r.yMax() - (r.height - block.HeightOfLines(lines)) * VerticalFraction(_alignment);
    float fx = HorizontalFraction(_alignment);
    // Size 14 at scale 1.5 gives 21 pixels. Dividing the size by the final pixel count, after
    // rounding and the cap, keeps the drawn size at 14 units whatever resolution was used.
    int pixelEm = std::max(1, static_cast<int>(std::lround(_fontSize * _builtPixelScale)));
    pixelEm = std::min(pixelEm, Font::kMaximumPixelSize);
    float unitsPerPixel = static_cast<float>(_fontSize) / static_cast<float>(pixelEm);

    // Rasterise first: a full atlas may grow (or be emptied) on the way, changing every uv.
    for (const PlacedGlyph& g : block.glyphs) {
        if (g.line < lines) g.face->Rasterize(g.codepoint, pixelEm);
    }
    // Read after the loop, so that the generation and the atlas size below match the state
    // rasterising left behind.
    _builtAtlasGeneration = atlas.generation();
    float invW = 1.0f / static_cast<float>(atlas.width()), invH = 1.0f / static_cast<float>(atlas.height());
    for (const PlacedGlyph& g : block.glyphs) {
        // Layout stores glyphs in line order, so the first one past the visible lines ends the
        // loop.
        if (g.line >= lines) break;
        const GlyphInfo* info = g.face->Rasterize(g.codepoint, pixelEm);
        if (!info) continue;
        const TextLine& line = block.lines[static_cast<std::size_t>(g.line)];
        float baseline = top + line.baseline;
        // Each line is aligned by its own width: a 120-unit line centred in a 200-unit rectangle
        // starts 40 units in.
        float left = r.x + (r.width - line.width) * fx + g.x + static_cast<float>(info->left) * unitsPerPixel;
        float glyphTop = baseline - static_cast<float>(info->top) * unitsPerPixel;
        float right = left + static_cast<float>(info->width) * unitsPerPixel;
        float bottom = glyphTop - static_cast<float>(info->height) * unitsPerPixel;
        float u0 = info->x * invW, u1 = (info->x + info->width) * invW;
        float v0 = info->y * invH, v1 = (info->y + info->height) * invH;  // v0: the bitmap's top row
        // Each edge shifts by its own height over the baseline: 10 units above moves right by 2,
        // and parts below the baseline move left.
        float slantTop = g.italic ? (glyphTop - baseline) * kItalicSlant : 0.0f;
        float slantBottom = g.italic ? (bottom - baseline) * kItalicSlant : 0.0f;
        Color32 c = Color32::From(g.color);
        UiMeshVertex q[4];
        // Corners run bottom left, top left, top right, bottom right. The bottom takes v1 because
        // v grows down the bitmap.
        q[0] = {{left + slantBottom, bottom, 0.0f}, {u0, v1}, c};
        q[1] = {{left + slantTop, glyphTop, 0.0f}, {u0, v0}, c};
        q[2] = {{right + slantTop, glyphTop, 0.0f}, {u1, v0}, c};
        q[3] = {{right + slantBottom, bottom, 0.0f}, {u1, v1}, c};
        mesh.AddQuad(q);
    }
}

}  // namespace Engine
