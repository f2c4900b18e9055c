/*
 * Converts between world, camera, viewport and screen space, and builds the matrices the renderer
 * draws with. Screen conversions go through viewport space, and viewport conversions through
 * camera space, where HalfExtentsAt gives the size of the view. Enabled cameras register with
 * Renderer, which the static lookups then ask.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/ServiceRegistration.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Copies field by field, so a new setting must be added here too. The target texture is shared
// with the original, and `_preRender` is left out and starts empty.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask),
      rect(other.rect),
      depthTextureMode(other.depthTextureMode),
      _targetTexture(other._targetTexture),
      _targetStandsForScreen(other._targetStandsForScreen),
      _aspectOverride(other._aspectOverride) {}

void Camera::OnEnable() {
    JoinService<Renderer>(this);
}

void Camera::OnDisable() {
    LeaveService<Renderer>(this);
}

Rect Camera::RectOf(float w, float h) const {
    // Edges are clamped, not the size: x 0.75 with width 0.5 on an 800 pixel target gives x 600
    // and width 200. The one-pixel minimum below keeps later divisions by width and height finite.
    float x0 = Math::Clamp01(rect.x), y0 = Math::Clamp01(rect.y);
    float x1 = Math::Clamp01(rect.x + rect.width), y1 = Math::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
}

Rect Camera::pixelRect() const {
    if (!_targetTexture) return RectOf(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return RectOf(static_cast<float>(_targetTexture->width()), static_cast<float>(_targetTexture->height()));
}

// Differs from pixelRect only for a texture standing for the screen: a half-resolution target is
// drawn at its own size but measured at the screen's.
Rect Camera::screenPixelRect() const {
    if (_targetStandsForScreen)
        return RectOf(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return pixelRect();
}

float Camera::aspect() const {
    // Zero means no override, which is how SetAspect stores anything not positive.
    if (_aspectOverride > 0.0f) return _aspectOverride;
    Rect r = screenPixelRect();
    return r.width / r.height;
}

Vector3 Camera::CameraToWorld(Vector3 p) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * p;
}

Vector3 Camera::WorldToCamera(Vector3 p) const {
    const Transform* t = transform();
    return glm::inverse(t->rotation()) * (p - t->position());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built from position and rotation alone, so scale on the transform cannot distort the view.
    Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Our camera space looks along +Z (left-handed); the backend's looks along -Z.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    // Near is kept above zero and far beyond near, because the projection divides by their
    // difference.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n + 1e-3f, farClipPlane);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 0.01f, 179.0f) * Math::Deg2Rad, aspect(), n, f);
}

// At 60 degrees and distance 10 the half height is tan(30°) * 10, about 5.77; an orthographic view
// ignores the distance.
Vector2 Camera::HalfExtentsAt(float distance) const {
    float h = orthographic ? orthographicSize : std::tan(0.5f * fieldOfView * Math::Deg2Rad) * distance;
    return {h * aspect(), h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = WorldToCamera(world);
    // A point on the camera plane has no perspective image; answer the centre rather than infinity.
    float z = orthographic || std::fabs(c.z) > 1e-12f ? c.z : 1e-12f;
    // Behind a perspective camera the half extents turn negative and the point comes out mirrored,
    // so callers must check the sign of the returned z. Orthographic example: size 5 and camera y
    // 2.5 give 0.5 + 0.5 * 2.5 / 5 = 0.75.
    Vector2 half = HalfExtentsAt(orthographic ? 1.0f : z);
    return {0.5f + 0.5f * c.x / half.x, 0.5f + 0.5f * c.y / half.y, c.z};
}

// Inverse of WorldToViewportPoint; with z 0 a perspective view collapses every point onto the
// camera position.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtentsAt(v.z);
    return CameraToWorld({(v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = screenPixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = screenPixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel, while perspective rays fan out from the camera position
    // through the near-plane point.
    Vector3 direction = orthographic ? transform()->forward() : onNear - transform()->position();
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
    return Service<Renderer>().mainCamera();
}

std::vector<Camera*> Camera::allCameras() {
    return Service<Renderer>().cameras();
}

Camera::CallbackId Camera::AddPreRenderCallback(std::function<void(Camera&)> callback) {
    return _preRender.Add(std::move(callback));
}

void Camera::RemovePreRenderCallback(CallbackId id) {
    _preRender.Remove(id);
}

void Camera::InvokePreRender() {
    _preRender.Dispatch(*this);
}

}  // namespace Engine
