#pragma once
// A label: text in a TrueType font at an em size in local units, aligned to one of nine anchors
// in its rectangle, wrapped at the rectangle's width or overflowing it, truncated to whole lines
// that fit its height or overflowing it, with optional colour/bold/italic markup (RichText).
// Glyphs are rasterised at the canvas's pixel scale, so text stays sharp on any screen.
// Reports its natural size to layouts: preferredWidth unwrapped, preferredHeight wrapped at
// the current width.

#include <memory>
#include <string>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text&) = default;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    // Null selects the default font.
    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    // Em size in local units; 0 draws nothing. Clamped to 0..1000.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    UiTexture mainTexture() const override { return {0, &Font::Atlas()}; }
    void SetNativeSize() override;

    // The text laid out for its rectangle as the last mesh build drew it (lines after truncation).
    int visibleLineCount() const { return _visibleLines; }

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

protected:
    void OnPopulateMesh(UiVertexHelper& mesh) override;
    bool MeshIsStale() const override;

private:
    // Lays the text out into the scratch below (valid until the next call).
    const TextBlock& Layout(float wrapWidth) const;
    // Kept between layouts so that laying out a changed text reuses their storage.
    struct LayoutScratch {
        std::u32string decoded;
        std::vector<StyledChar> chars;
        std::vector<Color> colors;
        TextBlock block;
    };
    mutable LayoutScratch _scratch;
    float PixelScale() const;
    void Changed();

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    // What the built mesh depends on besides the fields above.
    std::uint32_t _builtAtlasGeneration = 0;
    float _builtPixelScale = 0.0f;
    int _visibleLines = 0;
};

}  // namespace Engine
