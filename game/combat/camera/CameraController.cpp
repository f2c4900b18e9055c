/*
 * Keeps the rig root's start pose, the orbit settings and the zoom and rotation requests. The root
 * moves in two places only: ResetCamera puts it back, and PlaceOnOrbit sets it on the orbit.
 * SetupCamera has to come before the delayed placement of SetRotate fires, since that reads the
 * centre, radius and angle stored there.
 */
#include "game/combat/camera/CameraController.h"

#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/base/EventManager.h"
#include "game/combat/gun/GunConfig.h"
#include "game/combat/gun/GunManager.h"

namespace Rooftop::Combat {

namespace {
// The signed angle of `degrees` on the shorter arc from 0: 270 becomes -90.
float ShorterArc(float degrees) {
    // fmod keeps the sign of its input, so both ends need folding: 450 becomes 90 and -200 becomes
    // 160.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

Engine::Routine PlaceAfterDelay(CameraController* rig, float delay, void (CameraController::*place)()) {
    co_await Engine::WaitForSeconds{delay};
    (rig->*place)();
}
}  // namespace

void CameraController::Awake() {
    _camera = GetComponent<Engine::Camera>();
    _startRotation = transform()->rotation();
    // Added with an or, so that modes already asked for on this camera survive.
    if (_camera) _camera->depthTextureMode |= Engine::DepthTextureDepth;
    if (Root) {
        _rootStartPos = Root->position();
        _rootStartRot = Root->rotation();
    }
}

void CameraController::OnEnable() {
    Flow::EventManager::StartListening(GunManager::Gun_Loaded_Event, this, &CameraController::OnGunLoaded);
}

void CameraController::OnDisable() {
    Flow::EventManager::StopListening(GunManager::Gun_Loaded_Event, this, &CameraController::OnGunLoaded);
    // Also drops a placement still waiting in SetRotate.
    StopAllCoroutines();
}

void CameraController::OnGunLoaded(GunConfig* config) {
    _gunConfig = config;
}

void CameraController::ResetCamera() {
    _isZooming = _isUnZooming = false;
    if (Root) Root->SetPositionAndRotation(_rootStartPos, _rootStartRot);
    _isRotating = false;
    _timeProgress = _currentAngle = 0.0f;
}

void CameraController::TestZoom() {
    bool old = _toggle;
    _toggle = !_toggle;
    // Calls alternate between zoom and unzoom, led by _toggle alone, whatever StartZoom or
    // StartUnzoom set in between.
    _isZooming = _toggle;
    _isUnZooming = old;
}

void CameraController::TestRotation() {
    if (_isRotating) _currentAngle = _timeProgress = 0.0f;
    _isRotating = !_isRotating;
}

void CameraController::SetupCamera(Engine::Vector3 lookAtPos, Engine::Vector3 startPos, float distance, float time,
                                   float angle, Engine::AnimationCurve curve) {
    _timeProgress = 0.0f;
    _distance = distance;
    // Replaces the position recorded in Awake, so a later ResetCamera returns the root here, with
    // the rotation from Awake.
    _rootStartPos = startPos;
    _lookAtPos = lookAtPos;
    _rotationTime = time;
    _rotationAngle = angle;
    _curve = std::move(curve);
    // With an angle of 270 and a linear curve from 0 to 1 this is -90 x 0.05 = -4.5 degrees; the
    // clamp keeps an overshooting curve within the arc.
    _currentAngle = ShorterArc(_rotationAngle) * Engine::Math::Clamp01(_curve.Evaluate(0.05f));
}

void CameraController::SetRotate() {
    StartCoroutine(PlaceAfterDelay(this, RotateDelay, &CameraController::PlaceOnOrbit));
}

void CameraController::PlaceOnOrbit() {
    if (!Root) return;
    Engine::Quaternion q = Engine::Math::AngleAxis(_currentAngle, Engine::Math::Up());
    Engine::Vector3 p = Root->position();
    Engine::Vector3 offset = _rootStartPos - _lookAtPos;
    // The start position gives only the direction: from (0, 0, -10) around the origin with
    // distance 6, the offset before turning is (0, 0, -6).
    Engine::Vector3 v = q * ((glm::length(offset) > 0.0f ? glm::normalize(offset) : Engine::Vector3(0.0f)) * _distance);
    // The orbit turns about the vertical axis through the world origin; the gaze stays level and
    // is taken from where the root stood before the move.
    Root->SetPosition(v);
    Engine::Vector3 gaze(_lookAtPos.x - p.x, 0.0f, _lookAtPos.z - p.z);
    // A root straight above or below the look-at point has no level gaze and keeps its rotation.
    if (glm::length(gaze) > 0.0f) Root->SetRotation(Engine::Math::LookRotation(gaze, Engine::Math::Up()));
}

void CameraDepth::OnEnable() {
    if (Engine::Camera* main = Engine::Camera::main()) main->depthTextureMode |= Engine::DepthTextureDepth;
}

}  // namespace Rooftop::Combat
