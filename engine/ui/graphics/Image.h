#pragma once
// A coloured rectangle, optionally showing a sprite: stretched (Simple), nine-sliced (Sliced:
// the sprite's border keeps its size and the centre stretches), or partly filled (Filled:
// horizontally, vertically or radially by fillAmount 0..1). Without a sprite it is a plain
// rectangle in its colour. Reports the sprite's size to layouts.

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where filling starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom,
    // Right, Top, Left (the direction from the centre).
    enum class Origin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    Origin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(Origin origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    // Scales sliced borders down (>1) or up (<1).
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    UiTexture mainTexture() const override { return _sprite ? _sprite->texture : UiTexture{}; }
    void SetNativeSize() override;

    // Layout: the sprite's size in reference units (sliced: its borders).
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

protected:
    void OnPopulateMesh(UiVertexHelper& mesh) override;

private:
    float UnitsPerSpritePixel() const;
    Rect DrawingRect() const;
    void GenerateSliced(UiVertexHelper& mesh, Color32 color) const;
    void GenerateFilled(UiVertexHelper& mesh, Color32 color) const;
    void GenerateRadial(UiVertexHelper& mesh, const Rect& r, const Rect& uv, Color32 color) const;
    void Changed();

    SpritePtr _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Radial360;
    Origin _fillOrigin = Origin::Bottom;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace Engine
