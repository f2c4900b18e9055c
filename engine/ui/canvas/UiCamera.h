#pragma once
// How the interface toolkit sees a 3D camera: projecting world points to screen pixels and
// screen pixels back to rays. The renderer's camera is adapted to this for world-space canvases
// and for placing interface elements over scene objects. Screen pixels have the origin at the
// bottom left.

#include "engine/core/Math.h"

namespace Engine {

class IUiCamera {
public:
    virtual ~IUiCamera() = default;
    // x, y in screen pixels; z the distance in front of the camera in world units (negative: behind).
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // The ray through a screen point: origin and unit direction in world space.
    virtual void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const = 0;
};

}  // namespace Engine
