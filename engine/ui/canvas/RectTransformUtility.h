#pragma once
// Conversions between screen pixels, world points and rectangle-local points. A null camera
// means a screen-space overlay, where world x, y are screen pixels; otherwise the camera's rays
// are intersected with the rectangle's plane.

#include "engine/core/Math.h"

namespace Engine {

class IUiCamera;
class RectTransform;

class RectTransformUtility {
public:
    // Screen pixels of a world point.
    static Vector2 WorldToScreenPoint(const IUiCamera* camera, Vector3 world);
    static void ScreenPointToRay(const IUiCamera* camera, Vector2 screen, Vector3& origin, Vector3& direction);
    // The point of the rectangle's plane under a screen point; false when the plane is edge-on
    // or behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const IUiCamera* camera,
                                                   Vector3& world);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const IUiCamera* camera,
                                                   Vector2& local);
    // Whether the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                             const IUiCamera* camera = nullptr);
};

}  // namespace Engine
