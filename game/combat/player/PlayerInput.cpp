/*
 * Turns the leading touch into aim events and moves the joystick and crosshair images with it.
 * Update maps the finger's phase to InputStart, InputHold or InputEnd, which choose a screen point
 * and hand it to Aim, the one place that casts the ray and raises the event. The start records
 * where finger and crosshair stood and the holds measure from there, so a start has to come first.
 * Apart from touches, a damage event starts a pulse that UpdatePulse plays on the crosshair's
 * scale.
 */
#include "game/combat/player/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/EventManager.h"
#include "game/combat/effects/BlinkCurve.h"

namespace Rooftop::Combat {

namespace {
Engine::Vector3 ClampMagnitude(Engine::Vector3 v, float maxLength) {
    float length = glm::length(v);
    // Shortens only what is too long: (30, 40) with a limit of 25 becomes (15, 20).
    return length > maxLength && length > 0.0f ? v / length * maxLength : v;
}

// c mapped from [-halfSpan, halfSpan] to [-1, 1], clamped; a span of 0 reads as centred.
float StickAxis(float c, float halfSpan) {
    return halfSpan > 0.0f ? std::clamp(c / halfSpan, -1.0f, 1.0f) : 0.0f;
}

Engine::Vector2 SizeOf(const Engine::RectTransform* rect) {
    if (!rect) return Engine::Vector2(0.0f);
    Engine::Rect r = rect->rect();
    return {r.width, r.height};
}
}  // namespace

// Copies the settings only: touch state and pulse start from their defaults, and Awake records the
// crosshair's start. A new setting has to be added to this list or a clone loses it.
PlayerInput::PlayerInput(const PlayerInput& other)
    : Engine::Behaviour(other),
      IsControllable(other.IsControllable),
      InputCamera(other.InputCamera),
      TargetMask(other.TargetMask),
      RayMaxDistance(other.RayMaxDistance),
      InterfaceScaler(other.InterfaceScaler),
      Stick(other.Stick),
      StickArea(other.StickArea),
      IsStatic(other.IsStatic),
      Crosshair(other.Crosshair),
      CrosshairArea(other.CrosshairArea),
      CrosshariScale(other.CrosshariScale),
      CrosshairScaleTime(other.CrosshairScaleTime),
      CrosshairSpeed(other.CrosshairSpeed) {}

void PlayerInput::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(InputCamera);
    map.Remap(InterfaceScaler);
    map.Remap(Stick);
    map.Remap(StickArea);
    map.Remap(Crosshair);
    map.Remap(CrosshairArea);
}

void PlayerInput::Awake() {
    if (Crosshair) {
        // Recorded once as the rest state: ResetInput goes back to this position, and a finished
        // pulse to this scale.
        _startCrossPos = Crosshair->position();
        _startCrossScale = Crosshair->localScale();
    }
    HideCrosshair();
}

void PlayerInput::OnEnable() {
    Flow::EventManager::StartListening(Bot_Take_Bullet_Damage_Event, this, &PlayerInput::OnBulletDamage);
}

void PlayerInput::OnDisable() {
    Flow::EventManager::StopListening(Bot_Take_Bullet_Damage_Event, this, &PlayerInput::OnBulletDamage);
}

void PlayerInput::ShowCrosshair() {
    if (Crosshair) Crosshair->gameObject()->SetActive(true);
}

void PlayerInput::HideCrosshair() {
    if (Crosshair) Crosshair->gameObject()->SetActive(false);
}

void PlayerInput::ResetInput() {
    if (Crosshair) Crosshair->SetPosition(_startCrossPos);
    _currentInputPos = Engine::Vector3(0.0f);
}

void PlayerInput::OnBulletDamage() {
    _pulse.Start(CrosshairScaleTime);
}

void PlayerInput::Update() {
    const std::vector<Engine::Touch>& touches = Engine::Input::touches();
    if (!touches.empty()) {
        const Engine::Touch& touch = touches.front();
        Engine::TouchPhase phase = touch.phase;
        if (touch.fingerId != _previousFingerId) {
            // Another finger leads the list. While the finger followed so far is still down, it is
            // skipped (and the frame's work, the pulse included, ends here). Once that finger is
            // gone the new one is taken: on its began phase, or, when it went down while the old
            // one was ending, as if it began now.
            bool previousDown = std::any_of(touches.begin(), touches.end(),
                                            [this](const Engine::Touch& t) { return t.fingerId == _previousFingerId; });
            if (previousDown) return;
            if (phase == Engine::TouchPhase::Moved || phase == Engine::TouchPhase::Stationary)
                phase = Engine::TouchPhase::Began;
        }
        Engine::EventSystem* events = Engine::EventSystem::current();
        if (!events || !events->IsPointerOverGameObject(touch.fingerId)) {
            Engine::Vector3 p(touch.position, 0.0f);
            switch (phase) {
                case Engine::TouchPhase::Began:
                    // Means that the touch began clear of the interface; an end is passed on only
                    // while it is set, and then clears it.
                    _overUIonStart = true;
                    InputStart(p);
                    break;
                case Engine::TouchPhase::Moved:
                case Engine::TouchPhase::Stationary:
                    InputHold(p);
                    break;
                case Engine::TouchPhase::Ended:
                    if (!_overUIonStart) return;
                    _overUIonStart = false;
                    InputEnd(p);
                    break;
                case Engine::TouchPhase::Canceled:
                    break;
            }
        }
        // Kept after the finger lifts, so a new touch with the same id goes straight to its phase
        // without the takeover check.
        _previousFingerId = touch.fingerId;
    }
    UpdatePulse();
}

void PlayerInput::UpdatePulse() {
    switch (_pulse.Advance(Engine::Time::deltaTime())) {
        case FlashTimer::Step::Idle:
            return;
        case FlashTimer::Step::Ended:
            if (Crosshair) Crosshair->SetLocalScale(_startCrossScale);
            return;
        case FlashTimer::Step::Running:
            break;
    }
    if (!Crosshair) return;
    // The crosshair keeps its size for the first half, then jumps to the peak and shrinks back.
    float weight = DelayedFlashWeight(_pulse.remaining, CrosshairScaleTime);
    // Worked out from the start scale each time, so repeated pulses do not add up: from 1 to a
    // peak of 1.5, a weight of 0.5 gives 1.25.
    Crosshair->SetLocalScale(_startCrossScale + (Engine::Vector3(CrosshariScale) - _startCrossScale) * weight);
}

float PlayerInput::CrosshairGain() const {
    // The cube root keeps the slider's wide 0.1 .. 50 scale within a usable 0.46 .. 3.7 times the
    // finger's way; the starting speed of 1 follows the finger one to one.
    return std::cbrt(std::max(CrosshairSpeed, 0.0f));
}

float PlayerInput::InterfaceScale() const {
    return InterfaceScaler ? InterfaceScaler->localScale().x : 1.0f;
}

Engine::Vector3 PlayerInput::CrosshairPosition() const {
    return Crosshair ? Crosshair->position() : Engine::Vector3(0.0f);
}

void PlayerInput::SetCrosshairPosition(Engine::Vector3 p) {
    if (Crosshair) Crosshair->SetPosition(p);
}

void PlayerInput::SetKnob(Engine::Vector3 p) {
    if (Stick) Stick->transform()->SetPosition(p);
}

void PlayerInput::SetBase(Engine::Vector3 p) {
    if (StickArea) StickArea->SetPosition(p);
}

void PlayerInput::InputStart(Engine::Vector3 p) {
    if (!IsControllable) return;
    _startInputPos = p;
    SetKnob(p);
    if (IsStatic) SetBase(p);
    // The crosshair does not jump to the finger; the holds add the drag to this position.
    _startCrosshairPos = CrosshairPosition();
    _currentInputPos = p;
    // The start aims under the finger itself; from the first hold on, the crosshair's position is
    // used.
    Aim(Input_Start_Event, p);
}

void PlayerInput::InputHold(Engine::Vector3 p) {
    if (!IsControllable) return;
    float k = InterfaceScale();
    Engine::Vector2 size = SizeOf(StickArea.Get());
    float reach = k * size.x * 0.5f;
    Engine::Vector3 c = ClampMagnitude(p - _startInputPos, reach);
    float q = glm::length((_startInputPos + p) - c);
    if (_prevMagn < q && !IsStatic) {
        // The base is dragged along with the finger.
        _startInputPos = p - c;
        c = ClampMagnitude(p - _startInputPos, reach);
    }
    _prevMagn = q;
    // A floating base trails the finger by at most the reach, with the knob under the finger. A
    // static base stays, and the knob stops at the reach instead.
    if (!IsStatic) SetBase(p - c);
    SetKnob(IsStatic ? _startInputPos + c : p);
    _stickValue = Engine::Vector3(StickAxis(c.x, k * size.x * 0.5f), StickAxis(c.y, k * size.y * 0.5f), 0.0f);

    Engine::Vector3 before = CrosshairPosition();
    // Uses the full drag, not the clamped c, and starts from the recorded position, so frames do
    // not add up. At a CrosshairSpeed of 8 the gain is 2, and a drag of 100 pixels moves the
    // crosshair 200.
    Engine::Vector3 moved = _startCrosshairPos + (p - _startInputPos) * CrosshairGain();
    moved.x = std::clamp(moved.x, 0.0f, static_cast<float>(Engine::Screen::width()));
    moved.y = std::clamp(moved.y, 0.0f, static_cast<float>(Engine::Screen::height()));
    moved.z = 0.0f;
    SetCrosshairPosition(moved);

    Engine::Vector2 area = SizeOf(CrosshairArea.Get());
    // The release point lies one step from where the crosshair stood before this frame.
    // Multiplying by the screen height and clamping to 1 leaves little but the direction: at a
    // height of 2000, a stick value of 0.5 becomes 1000 and then 1, so the step is k *
    // CrosshairSpeed long.
    Engine::Vector3 release =
        before +
        ClampMagnitude(_stickValue * static_cast<float>(Engine::Screen::height()), 1.0f) * (k * CrosshairSpeed);
    _currentInputPos = Engine::Vector3(std::clamp(release.x, 0.0f, area.x), std::clamp(release.y, 0.0f, area.y), 0.0f);
    Aim(Input_Hold_Event, moved);
}

void PlayerInput::InputEnd(Engine::Vector3) {
    if (!IsControllable) return;
    // The end aims under the release point, not under the finger.
    Aim(Input_End_Event, _currentInputPos);
}

void PlayerInput::Aim(const std::string& eventName, Engine::Vector3 screen) {
    Engine::Vector3 aimPoint(0.0f);
    bool hit = false;
    // With no camera the event still goes out, carrying the world origin and no hit.
    if (Engine::Camera* camera = InputCamera.Get()) {
        Engine::Ray ray = camera->ScreenPointToRay(screen);
        Engine::RaycastHit info;
        hit = Engine::Physics::Raycast(ray.origin, ray.direction, info, RayMaxDistance, TargetMask);
        // A miss still gives listeners a target, RayMaxDistance along the ray, so a shot at open
        // sky has a direction.
        aimPoint = hit ? info.point : ray.origin + ray.direction * RayMaxDistance;
    }
    Flow::EventManager::TriggerEvent<Engine::Vector3, bool>(eventName, aimPoint, hit);
}

}  // namespace Rooftop::Combat
