/*
 * Maps screen points onto a rectangle by casting a ray at its plane. The containment test asks for
 * the local point, which asks for the world point, which asks for the ray. A missed plane comes
 * back up as false, with the output point left unwritten.
 */
#include "engine/ui/canvas/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiCamera.h"

namespace Engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const IUiCamera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void RectTransformUtility::ScreenPointToRay(const IUiCamera* camera, Vector2 screen, Vector3& origin,
                                            Vector3& direction) {
    if (camera) {
        camera->ScreenPointToRay(screen, origin, direction);
        return;
    }
    origin = {screen.x, screen.y, 0.0f};
    // The ray runs along z, so its hit keeps the screen's x and y.
    direction = {0.0f, 0.0f, 1.0f};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const IUiCamera* camera, Vector3& world) {
    if (!rect) return false;
    Vector3 origin, direction;
    ScreenPointToRay(camera, screen, origin, direction);
    Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    float facing = glm::dot(direction, normal);
    // The ray is almost parallel to the plane, and dividing by this value would give a huge or
    // infinite distance.
    if (std::fabs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane through the pivot: an unrotated overlay rectangle at z 5
    // gives (5 - 0) / 1 = 5.
    float t = glm::dot(rect->position() - origin, normal) / facing;
    if (camera && t < 0.0f) return false;  // an overlay plane is reached in either direction
    world = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const IUiCamera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const IUiCamera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect->rect().Contains(local);
}

}  // namespace Engine
