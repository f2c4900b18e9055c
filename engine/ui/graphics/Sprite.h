#pragma once
// A picture for images: a region of a renderer texture, its size in pixels, and an optional
// nine-slice border (pixels kept unscaled at each edge when the image is sliced).

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

struct Sprite {
    UiTexture texture;
    Rect uv{0, 0, 1, 1};           // region of the texture, 0..1, origin bottom left
    Vector2 size{100.0f, 100.0f};  // pixels
    Vector4 border{0.0f};          // pixels: left, bottom, right, top
    // Sprite pixels per world unit; against the canvas's reference pixels per unit (100) the
    // default makes one sprite pixel one reference unit.
    float pixelsPerUnit = 100.0f;

    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
