#pragma once
// The player's camera: it sits under the player's rig and moves with it. It keeps the rig root's
// start pose so a level starts from the same view, holds the game's zoom and orbit requests, and
// offers a one-off placement of the root on an orbit around a look-at point. It also renders a
// depth texture. Nothing per frame reads the requests or the stored gun record: they are kept
// for the rig (the field of view stays as authored).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/curves/AnimationCurve.h"

namespace Engine {
class Camera;
}

namespace Rooftop::Combat {

struct GunConfig;

class CameraController : public Engine::Behaviour {
public:
    // Seconds of game time SetRotate waits before placing the root.
    static constexpr float RotateDelay = 0.01f;

    Engine::Ref<Engine::Transform> Root;  // the rig root the orbit moves

    CameraController() = default;
    CameraController(const CameraController& other) : Engine::Behaviour(other), Root(other.Root) {}

    void StartZoom() {
        _isZooming = true;
        _isUnZooming = false;
    }
    void StartUnzoom() {
        _isZooming = false;
        _isUnZooming = true;
    }
    void StartRotate() { _isRotating = true; }
    void StopRotate() { _isRotating = false; }
    // Root back at its start pose, every request cleared.
    void ResetCamera();
    // The orbit: centre line through lookAtPos, start position, radius, duration (s), angle
    // (degrees) and easing; the start angle is the eased angle at 0.05, along the shorter arc.
    void SetupCamera(Engine::Vector3 lookAtPos, Engine::Vector3 startPos, float distance, float time, float angle,
                     Engine::AnimationCurve curve);
    // Waits RotateDelay seconds, then places the root once on its orbit.
    void SetRotate();
    void TestZoom();
    void TestRotation();

    bool IsZooming() const { return _isZooming; }
    bool IsUnZooming() const { return _isUnZooming; }
    bool IsRotating() const { return _isRotating; }
    float CurrentAngle() const { return _currentAngle; }
    const GunConfig* LoadedGun() const { return _gunConfig; }

    void RemapReferences(const Engine::CloneMap& map) override { map.Remap(Root); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGunLoaded(GunConfig* config);
    void PlaceOnOrbit();

    Engine::Camera* _camera = nullptr;
    Engine::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 _rootStartPos{0.0f};
    Engine::Quaternion _rootStartRot{1.0f, 0.0f, 0.0f, 0.0f};
    const GunConfig* _gunConfig = nullptr;
    bool _isZooming = false, _isUnZooming = false;
    bool _toggle = false;
    bool _isRotating = false;
    Engine::Vector3 _lookAtPos{0.0f};
    float _distance = 0.0f;
    float _rotationTime = 0.0f, _rotationAngle = 0.0f;
    Engine::AnimationCurve _curve;
    float _currentAngle = 0.0f, _timeProgress = 0.0f;
};

// The scene's main camera renders a depth texture while this is enabled.
class CameraDepth : public Engine::Behaviour {
public:
    CameraDepth() = default;
    CameraDepth(const CameraDepth& other) : Engine::Behaviour(other) {}

protected:
    void OnEnable() override;
};

}  // namespace Rooftop::Combat
