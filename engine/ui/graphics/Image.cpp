/*
 * Turns an image's settings into triangles and into sizes for layouts. The setters store a value
 * and mark the vertices dirty; those that affect the reported size go through Changed, which marks
 * the layout too. When the mesh is rebuilt, OnPopulateMesh takes one path: up to nine quads for a
 * sliced sprite with a border, a cropped quad or a radial fan for a filled image, a single quad
 * otherwise. The size getters and the sliced borders share UnitsPerSpritePixel and the multiplier,
 * so the reported border size matches the drawn one.
 */
#include "engine/ui/graphics/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/Canvas.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point of `r` (and of `uv`) at normalised square coordinates p in [-1, 1]^2.
UiMeshVertex SquarePoint(const Rect& r, const Rect& uv, Vector2 p, Color32 color) {
    // Maps [-1, 1] to fractions 0..1, used for position and texture alike: p = (1, 0) gives t =
    // (1, 0.5), the middle of the right edge.
    Vector2 t = (p + Vector2(1.0f)) * 0.5f;
    UiMeshVertex v;
    v.position = {r.x + r.width * t.x, r.y + r.height * t.y, 0.0f};
    v.uv = {uv.x + uv.width * t.x, uv.y + uv.height * t.y};
    v.color = color;
    return v;
}

// The point on the square's edge in direction `angle` (radians).
Vector2 SquareEdge(float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    // Dividing by the larger component puts the point on the edge: pi/4 gives (1, 1). Cosine and
    // sine are not both zero, so the divisor is not either.
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

// Keeps the part of `r` between two fractions of one axis. Cropping position and uv with the same
// fractions cuts the picture off instead of squeezing it.
Rect Crop(const Rect& r, int axis, float from, float to) {
    Rect out = r;
    if (axis == 0) {
        out.x = r.x + r.width * from;
        out.width = r.width * (to - from);
    } else {
        out.y = r.y + r.height * from;
        out.height = r.height * (to - from);
    }
    return out;
}

}  // namespace

void Image::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(SpritePtr sprite) {
    _sprite = std::move(sprite);
    Changed();
}
void Image::SetType(Type type) {
    _type = type;
    Changed();
}
void Image::SetFillAmount(float amount) {
    // NaN becomes 0, which draws nothing.
    _fillAmount = Math::Clamp01(std::isnan(amount) ? 0.0f : amount);
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(Origin origin) {
    _fillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    _fillClockwise = clockwise;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool value) {
    _fillCenter = value;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float value) {
    // The floor keeps the divisions by this value finite; NaN fails the comparison and also ends
    // up as 0.01.
    _pixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f;
    Changed();
}

float Image::UnitsPerSpritePixel() const {
    // The negated test also catches NaN, which `<= 0` would let through.
    if (!_sprite || !(_sprite->pixelsPerUnit > 0.0f)) return 1.0f;
    Canvas* c = gameObject() ? canvas() : nullptr;
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // With a reference of 100, a sprite of 50 pixels per unit gets 2 units per pixel.
    return reference / _sprite->pixelsPerUnit;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !_sprite) return;
    Vector2 size = _sprite->size * UnitsPerSpritePixel();
    // The anchors are brought together first, so that the size delta is the full size and not a
    // difference from the anchored area.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

float Image::minWidth() const {
    if (_type != Type::Sliced || !_sprite) return 0.0f;
    // Left plus right border: 10 + 10 pixels at 1 unit per pixel with a multiplier of 2 give 10
    // units.
    return (_sprite->border.x + _sprite->border.z) * UnitsPerSpritePixel() / _pixelsPerUnitMultiplier;
}
float Image::minHeight() const {
    if (_type != Type::Sliced || !_sprite) return 0.0f;
    return (_sprite->border.y + _sprite->border.w) * UnitsPerSpritePixel() / _pixelsPerUnitMultiplier;
}
float Image::preferredWidth() const {
    if (!_sprite) return 0.0f;
    return _type == Type::Sliced ? minWidth() : _sprite->size.x * UnitsPerSpritePixel();
}
float Image::preferredHeight() const {
    if (!_sprite) return 0.0f;
    return _type == Type::Sliced ? minHeight() : _sprite->size.y * UnitsPerSpritePixel();
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    // Besides the cases with nothing to preserve, this keeps zero heights out of the ratios below.
    if (!_preserveAspect || !_sprite || _sprite->size.x <= 0.0f || _sprite->size.y <= 0.0f || r.height <= 0.0f)
        return r;
    float spriteRatio = _sprite->size.x / _sprite->size.y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // The sprite is shrunk along one axis and the spare room split by the pivot. A square sprite
    // in a 200 x 100 rectangle becomes 100 wide, moved right by 50 with a pivot of 0.5.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(UiVertexHelper& mesh) {
    Color32 tint = Color32::From(color());
    // A sliced image whose sprite has no border falls through to the plain quad.
    if (_type == Type::Sliced && _sprite && _sprite->hasBorder()) {
        GenerateSliced(mesh, tint);
    } else if (_type == Type::Filled) {
        GenerateFilled(mesh, tint);
    } else {
        AddRectQuad(mesh, DrawingRect(), _sprite ? _sprite->uv : Rect{0, 0, 1, 1}, tint);
    }
}

// Cuts the rectangle and the texture at four matching lines per axis and joins them into cells. It
// works on the full rectangle, so preserveAspect has no effect here.
void Image::GenerateSliced(UiVertexHelper& mesh, Color32 color) const {
    Rect r = rectTransform()->rect();
    const Sprite& s = *_sprite;
    Vector4 b = s.border * (UnitsPerSpritePixel() / _pixelsPerUnitMultiplier);
    // Borders wider than the rectangle shrink together so they meet.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    // Texture cuts use the unscaled border in pixels, so a squeezed border still shows its whole
    // strip of the sprite.
    Vector2 uvPerPixel{s.size.x > 0 ? s.uv.width / s.size.x : 0.0f, s.size.y > 0 ? s.uv.height / s.size.y : 0.0f};
    float us[4] = {s.uv.xMin(), s.uv.xMin() + s.border.x * uvPerPixel.x, s.uv.xMax() - s.border.z * uvPerPixel.x,
                   s.uv.xMax()};
    float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.border.y * uvPerPixel.y, s.uv.yMax() - s.border.w * uvPerPixel.y,
                   s.uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            // Drops cells without area, such as a side with no border or the centre once the
            // borders meet: borders of 20 + 20 in a width of 30 scale by 0.75 to 15 each.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddRectQuad(mesh, Rect{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                        Rect{us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, color);
        }
    }
}

void Image::GenerateFilled(UiVertexHelper& mesh, Color32 color) const {
    if (_fillAmount <= 0.0f) return;
    Rect r = DrawingRect();
    Rect uv = _sprite ? _sprite->uv : Rect{0, 0, 1, 1};
    if (_fillMethod == FillMethod::Radial360) {
        GenerateRadial(mesh, r, uv, color);
        return;
    }
    int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Any origin other than the axis's far end fills from the left or bottom. Horizontal from
    // Right at 0.25 keeps the fractions 0.75 to 1.
    bool fromEnd = _fillOrigin == (axis == 0 ? Origin::Right : Origin::Top);
    float from = fromEnd ? 1.0f - _fillAmount : 0.0f;
    float to = fromEnd ? 1.0f : _fillAmount;
    AddRectQuad(mesh, Crop(r, axis, from, to), Crop(uv, axis, from, to), color);
}

// Builds a triangle fan around the centre. Angles are taken on the normalised square, so the
// diagonals meet the corners whatever the rectangle's proportions.
void Image::GenerateRadial(UiVertexHelper& mesh, const Rect& r, const Rect& uv, Color32 color) const {
    float start = 0.0f;
    switch (_fillOrigin) {
        case Origin::Bottom:
            start = -kPi * 0.5f;
            break;
        case Origin::Right:
            start = 0.0f;
            break;
        case Origin::Top:
            start = kPi * 0.5f;
            break;
        case Origin::Left:
            start = kPi;
            break;
    }
    float sign = _fillClockwise ? -1.0f : 1.0f;
    float sweep = _fillAmount * 2.0f * kPi;
    // The fan's rim: the start, every square corner inside the sweep, the end.
    std::vector<float> offsets{0.0f};
    for (int k = 0; k < 4; ++k) {
        float corner = kPi * 0.25f + k * kPi * 0.5f;
        // Distance from the start to the corner, measured in the fill direction. The added 4 pi
        // keeps the argument positive, since fmod keeps its sign. Clockwise from Bottom, the
        // bottom left corner (5 pi / 4) comes out at pi / 4.
        float offset = std::fmod(sign * (corner - start) + 4.0f * kPi, 2.0f * kPi);
        // A rim without these corners would cut straight across them. At 0.25 from Bottom the
        // sweep is pi / 2, so one corner joins and the fan has two triangles.
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    // Every kept offset is below the sweep, so appending it after the sort keeps the rim in order.
    offsets.push_back(sweep);
    // Read before the centre is added, so it is the centre's own index; rim point i follows at
    // center + 1 + i.
    int center = mesh.currentVertCount();
    mesh.AddVert(SquarePoint(r, uv, Vector2(0.0f), color));
    for (float offset : offsets) mesh.AddVert(SquarePoint(r, uv, SquareEdge(start + sign * offset), color));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        mesh.AddTriangle(center, center + static_cast<int>(i), center + static_cast<int>(i) + 1);
    }
}

}  // namespace Engine
