#pragma once
// A view into the scene: perspective (vertical field of view in degrees) or orthographic, drawn
// into the screen or a render texture, in order of `depth` (lower first). The camera looks along
// its transform's +Z with +Y up; its scale is ignored. Screen points are pixels with the origin
// at the bottom left of the camera's target; their z is the distance along the view direction in
// world units. Viewport points are the same over 0..1.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Bit flags of the extra textures a camera is asked to render.
enum DepthTextureMode : unsigned { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

class Camera : public Behaviour {
public:
    Camera() = default;
    // Authored fields only: pre-render callbacks belong to the original's owners.
    Camera(const Camera& other);

    // Authored settings.
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    bool orthographic = false;
    float orthographicSize = 5.0f;                           // half the view height, world units
    float depth = 0.0f;                                      // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // Skybox clears to a sky gradient
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    LayerMask cullingMask = LayerMask::Everything();
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};             // part of the target drawn, 0..1
    unsigned depthTextureMode = DepthTextureNone;  // recorded; no built-in shader reads depth textures

    // Null draws to the screen. A texture that `standsForScreen` is copied to the whole screen
    // afterwards (an image-effect stage, perhaps at a lower resolution): screen points and the
    // aspect then stay the screen's, so touches and interface positions do not depend on how the
    // view is drawn.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture, bool standsForScreen = false) {
        _targetTexture = std::move(texture);
        _targetStandsForScreen = standsForScreen && _targetTexture;
    }
    bool targetStandsForScreen() const { return _targetStandsForScreen; }

    // Width / height of the drawn area, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { _aspectOverride = 0.0f; }
    // The drawn area of the target in pixels.
    Rect pixelRect() const;
    // The area screen points are measured in: pixelRect, or the screen's when the target stands for it.
    Rect screenPixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    // World to the backend's view space (right-handed, looking down -Z) and its clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the pixel (z of the argument is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // The first enabled camera tagged "MainCamera" (in the order cameras were enabled), or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Called just before this camera draws each frame (image effects publish and blit here).
    using CallbackId = std::uint32_t;
    CallbackId AddPreRenderCallback(std::function<void(Camera&)> callback);
    void RemovePreRenderCallback(CallbackId id);
    // Runs the pre-render callbacks (the renderer does, once a frame).
    void InvokePreRender();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space here: left-handed, +Z forward, in world units.
    Vector3 CameraToWorld(Vector3 cameraPoint) const;
    Vector3 WorldToCamera(Vector3 world) const;
    Vector2 HalfExtentsAt(float distance) const;   // half size of the view at that distance
    Rect RectOf(float width, float height) const;  // `rect` over a target of that size, pixels

    std::shared_ptr<RenderTexture> _targetTexture;
    bool _targetStandsForScreen = false;
    float _aspectOverride = 0.0f;
    ListenerList<Camera&> _preRender;
};

}  // namespace Engine
