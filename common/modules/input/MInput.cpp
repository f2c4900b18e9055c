/*
 * Follows one pointer from press to lift and derives several gestures from it side by side, each
 * with its own state. OnEnable hooks the handlers to the input surface, and each handler updates
 * private fields and then publishes on the contract. Update covers what no pointer event can
 * signal: a finger that has stalled, a movement value that has gone stale, and an anchor that
 * glides after the finger. The order of steps inside Drag matters, because swipe tracking needs
 * the position of the previous event.
 */
#include "common/modules/input/MInput.h"

#include <cmath>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

namespace Quillon::Common::Modules::Input {

using Engine::PointerEventData;
using Engine::Vector2;

// Copies the authored settings only; the contract, the listeners and the gesture state start fresh
// in the copy. A new authored field has to be added here too, or copies silently get its default.
MInput::MInput(const MInput& other)
    : Engine::Behaviour(other),
      _inputImage(other._inputImage),
      _dJoystickMinInputDistanceFromAnchor(other._dJoystickMinInputDistanceFromAnchor),
      _dJoystickMaxInputDistanceFromAnchor(other._dJoystickMaxInputDistanceFromAnchor),
      _anchorPointMaxDistance(other._anchorPointMaxDistance),
      _useSmoothAnchorMovement(other._useSmoothAnchorMovement),
      _anchorPointVelocity(other._anchorPointVelocity),
      _sJoystickMinInputDistanceFromAnchor(other._sJoystickMinInputDistanceFromAnchor),
      _sJoystickMaxInputDistanceFromAnchor(other._sJoystickMaxInputDistanceFromAnchor),
      _usePresetAnchorPosition(other._usePresetAnchorPosition),
      _presetAnchor(other._presetAnchor),
      _horizontalSwipeSensitivity(other._horizontalSwipeSensitivity),
      _verticalSwipeSensitivity(other._verticalSwipeSensitivity),
      _secondHorizontalSwipeSensitivity(other._secondHorizontalSwipeSensitivity),
      _secondVerticalSwipeSensitivity(other._secondVerticalSwipeSensitivity),
      _swipeResetDistance(other._swipeResetDistance),
      _pointerPositionTimeAgoTime(other._pointerPositionTimeAgoTime) {}

Vector2 MInput::JoystickValue(Vector2 a, Vector2 p, float min, float max) {
    const Vector2 d = p - a;
    const float distance = glm::length(d);
    // The second test also covers a dead zone of zero, where a finger exactly on the anchor would
    // otherwise divide by zero below.
    if (distance < min || distance <= 0.0f) return Vector2(0.0f);
    const float span = max - min;
    // With min 40 and max 200, a finger 120 pixels away gives (120 - 40) / 160 = 0.5, and one 300
    // pixels away is clamped to 1.
    const float amount = span > 0.0f ? std::clamp((distance - min) / span, 0.0f, 1.0f) : 1.0f;
    return d / distance * amount;
}

double MInput::Now() {
    return Engine::Runtime::Current().time().unscaledTime;
}

void MInput::OnEnable() {
    _contract = Extensions::Get<CInput>(this, "");
    // Swipe direction tracking starts from the origin after each enable, not from where the last
    // gesture ended.
    _previousX = _previousY = 0.0f;
    ScaleToScreen();
    Engine::Image* image = _inputImage.Get();
    if (!image) {
        Engine::Debug::LogError("[MInput]: no input image is set on " + gameObject()->name() + "; no gestures");
    } else {
        InputSurface* surface = image->gameObject()->GetComponent<InputSurface>();
        // The surface component outlives a disable, so a later enable reuses it; the listeners
        // themselves are removed at disable, which keeps events from arriving twice.
        if (!surface) surface = image->gameObject()->AddComponent<InputSurface>();
        Listen(surface, &InputSurface::PointerDown, &MInput::PointerDown, true);
        Listen(surface, &InputSurface::PointerUp, &MInput::PointerUp);
        Listen(surface, &InputSurface::BeginDrag, &MInput::BeginDrag);
        Listen(surface, &InputSurface::Drag, &MInput::Drag);
        Listen(surface, &InputSurface::EndDrag, &MInput::EndDrag);
    }
    if (_usePresetAnchorPosition) {
        if (Engine::RectTransform* anchor = _presetAnchor.Get()) {
            const Engine::Vector3 at = anchor->position();
            _staticAnchor = {at.x, at.y};
            _contract->StaticJoystickInputStartPoint.SetValue(_staticAnchor);
        } else {
            Engine::Debug::LogError("[MInput]: preset anchor missing; the static joystick anchors at the press");
        }
    }
    // Comes last, when the preset start point is already on the contract. It also happens without
    // an input image: users can still subscribe, but no pointer event will reach them.
    RegisterInAll(_contract);  // not kept: the contract stays registered while disabled
}

void MInput::OnDisable() {
    // Removes the surface listeners, so a lift during the disabled time goes unheard. That is why
    // _pressed is cleared below: left true, it would make the next enable ignore each new press.
    _lifetimeDisposables.Clear();
    _dragSamples.clear();
    _lastDragTime = -1.0;
    _pressed = false;
}

void MInput::ScaleToScreen() {
    // The factor follows the area, not the side length: a 540x960 screen gives 0.25, so an
    // authored 40 pixels becomes 10.
    const float k = static_cast<float>(Engine::Screen::width()) * static_cast<float>(Engine::Screen::height()) /
                    ReferenceScreenArea;
    // Replaces a maximum of exactly zero by one pixel; other values pass unchanged.
    auto atLeastOne = [](float max) { return max == 0.0f ? 1.0f : max; };
    _scaled.sMin = _sJoystickMinInputDistanceFromAnchor * k;
    _scaled.sMax = atLeastOne(_sJoystickMaxInputDistanceFromAnchor * k);
    _scaled.dMin = _dJoystickMinInputDistanceFromAnchor * k;
    _scaled.dMax = atLeastOne(_dJoystickMaxInputDistanceFromAnchor * k);
    _scaled.anchorMax = _anchorPointMaxDistance * k;
    _scaled.anchorVelocity = _anchorPointVelocity * k;
}

void MInput::Listen(InputSurface* surface, InputSurface::Listeners InputSurface::*listeners,
                    void (MInput::*handler)(const PointerEventData&), bool pointerDown) {
    // Only the finger that pressed first is followed until it lifts; a press takes the module
    // over only while no finger is down.
    const auto id = (surface->*listeners).Add([this, handler, pointerDown](const PointerEventData& e) {
        // With finger 0 down, a press of finger 1 is ignored and so are its later events, as its
        // id differs. If finger 0 lifts first, finger 1 stays ignored until it presses anew.
        // _pointer keeps its value after the lift, so a drag end that arrives after the pointer up
        // still gets through.
        if (pointerDown ? _pressed : e.pointerId != _pointer) return;
        (this->*handler)(e);
    });
    // The surface belongs to the image's object and may be gone when the disposable runs, hence
    // the checked reference instead of a raw pointer.
    Engine::Ref<InputSurface> alive = surface;
    _lifetimeDisposables.Add(Engine::Rx::Disposable::Create([alive, listeners, id] {
        if (InputSurface* s = alive.Get()) (s->*listeners).Remove(id);
    }));
}

void MInput::PointerDown(const PointerEventData& e) {
    const Vector2 p = e.position;
    _pointer = e.pointerId;
    _pressed = true;
    // Swipes.
    _currentPointerPosition = _pointerPositionTimeAgo = p;
    _horizontalSwipesCount = _verticalSwipesCount = 0;
    _swipeStartPositionX = p.x;
    _swipeStartPositionY = p.y;
    // Samples of an earlier gesture must not feed the look-back; until a new sample is old enough,
    // the look-back position is the press point set above.
    _dragSamples.clear();
    // Hold.
    _pressTime = Now();
    _contract->OnHoldStarted.Execute();
    _contract->IsPressed.SetValue(true);
    // Tap.
    _contract->OnTap.Execute();
    _contract->OnTapWithPosition.Execute(p);
    // The half is an integer division and the middle counts as left: at width 1080, x = 540 is a
    // left tap and 541 a right one.
    if (p.x > static_cast<float>(Engine::Screen::width() / 2)) {
        _contract->OnRightTap.Execute();
    } else {
        _contract->OnLeftTap.Execute();
    }
    // Static joystick.
    if (_usePresetAnchorPosition) {
        // A preset anchor can lie away from the finger, so the press alone may already give a
        // value. Without a preset the anchor is the press point, and the joystick turns active
        // only when a drag begins.
        _contract->CurrentStaticJoystickInput.SetValue(JoystickValue(_staticAnchor, p, _scaled.sMin, _scaled.sMax));
        _contract->StaticJoystickInputActive.SetValue(true);
    } else {
        _staticAnchor = p;
        _contract->StaticJoystickInputStartPoint.SetValue(p);
    }
    // Pointer movement.
    _lastMovementPosition = p;
    // Dynamic joystick.
    _dynamicAnchor = _dynamicFinger = p;
    _contract->DynamicJoystickInputStartPoint.SetValue(p);
}

void MInput::PointerUp(const PointerEventData& e) {
    _pressed = false;
    _currentPointerPosition = e.position;
    _contract->OnHoldReleased.Execute(static_cast<float>(Now() - _pressTime));
    _contract->IsPressed.SetValue(false);
    if (_usePresetAnchorPosition) _contract->StaticJoystickInputActive.SetValue(false);
    // Disarms the timeout in Update, since the movement is zeroed right here.
    _lastDragTime = -1.0;
    _contract->CurrentPointerMovement.SetValue(Vector2(0.0f));
}

void MInput::BeginDrag(const PointerEventData& e) {
    if (!_usePresetAnchorPosition) _contract->StaticJoystickInputActive.SetValue(true);
    _contract->DynamicJoystickInputActive.SetValue(true);
    _contract->OnDragBegin.Execute(e.position);
}

void MInput::Drag(const PointerEventData& e) {
    const Vector2 p = e.position;
    const double now = Now();
    // Swipes: direction, look-back sample, then thresholds.
    TrackDirections(e);
    // Must follow TrackDirections: a reset there restarts the swipe at _currentPointerPosition,
    // which has to be the last point before the turn and not the new one.
    _dragSamples.push_back({now, p});
    _currentPointerPosition = p;
    DetectSwipes(p);
    // Static joystick.
    _contract->CurrentStaticJoystickInput.SetValue(JoystickValue(_staticAnchor, p, _scaled.sMin, _scaled.sMax));
    // Pointer movement.
    _contract->CurrentPointerMovement.SetValue(p - _lastMovementPosition);
    _lastMovementPosition = p;
    _lastDragTime = now;
    // Dynamic joystick: the anchor trails the finger at half its limit.
    _dynamicFinger = p;
    if (!_useSmoothAnchorMovement) {
        const Vector2 away = _dynamicAnchor - p;
        const float distance = glm::length(away);
        // With a limit of 100, an anchor at x = 0 and a finger at x = 150, the anchor jumps to x =
        // 100, 50 behind the finger. The joystick value below is measured from this moved anchor.
        if (distance > _scaled.anchorMax) _dynamicAnchor = p + away / distance * (_scaled.anchorMax * 0.5f);
    }
    _contract->DynamicJoystickInputStartPoint.SetValue(_dynamicAnchor);
    _contract->CurrentDynamicJoystickInput.SetValue(JoystickValue(_dynamicAnchor, p, _scaled.dMin, _scaled.dMax));
    // Executed last, so a subscriber that reads the joystick or movement properties gets the
    // values of this same event.
    _contract->OnDrag.Execute(p);
}

void MInput::EndDrag(const PointerEventData& e) {
    if (!_usePresetAnchorPosition) _contract->StaticJoystickInputActive.SetValue(false);
    // The value returns to zero before the active flag falls and the end is announced, so
    // listeners to either find the stick centred.
    _contract->CurrentDynamicJoystickInput.SetValue(Vector2(0.0f));
    _contract->DynamicJoystickInputActive.SetValue(false);
    _contract->OnDragEnd.Execute(e.position);
}

void MInput::TrackDirections(const PointerEventData& e) {
    const Vector2 p = e.position;
    // Moving against the recorded direction, or having none recorded, starts a new swipe, so
    // distance covered one way is not offset by a turn back.
    if ((p.x > _previousX && _swipeHorizontalDirection != SwipeDirection::Right) ||
        (p.x < _previousX && _swipeHorizontalDirection != SwipeDirection::Left))
        ResetHorizontalSwipe();
    _swipeHorizontalDirection = e.delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    _previousX = p.x;
    if ((p.y > _previousY && _swipeVerticalDirection != SwipeDirection::Up) ||
        (p.y < _previousY && _swipeVerticalDirection != SwipeDirection::Down))
        ResetVerticalSwipe();
    _swipeVerticalDirection = e.delta.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    _previousY = p.y;
}

void MInput::DetectSwipes(Vector2 p) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // The first swipe of a run and the following ones have separate sensitivities. A higher value
    // means a shorter way: 0.8 on a 1080 pixel wide screen needs 216 pixels, 0 needs the full
    // width.
    const float h = _horizontalSwipesCount == 0 ? _horizontalSwipeSensitivity : _secondHorizontalSwipeSensitivity;
    if (std::abs(p.x - _swipeStartPositionX) >= (1.0f - h) * width) {
        if (p.x > _swipeStartPositionX) {
            _contract->OnSwipeRight.Execute();
        } else {
            _contract->OnSwipeLeft.Execute();
        }
        ++_horizontalSwipesCount;
        // Measuring restarts here, so one long drag can report several swipes.
        _swipeStartPositionX = p.x;
    }
    // Vertical distances are also measured against the screen width. Only a follow-up swipe whose
    // sensitivity is zero uses the height: on 1080x1920 it needs 1920 pixels.
    float vertical = (1.0f - _verticalSwipeSensitivity) * width;
    if (_verticalSwipesCount > 0)
        vertical = _secondVerticalSwipeSensitivity != 0.0f ? (1.0f - _secondVerticalSwipeSensitivity) * width : height;
    if (std::abs(p.y - _swipeStartPositionY) >= vertical) {
        if (p.y > _swipeStartPositionY) {
            _contract->OnSwipeUp.Execute();
        } else {
            _contract->OnSwipeDown.Execute();
        }
        ++_verticalSwipesCount;
        _swipeStartPositionY = p.y;
    }
}

void MInput::ResetHorizontalSwipe() {
    _horizontalSwipesCount = 0;
    _swipeHorizontalDirection = SwipeDirection::None;
    _swipeStartPositionX = _currentPointerPosition.x;
}

void MInput::ResetVerticalSwipe() {
    _verticalSwipesCount = 0;
    _swipeVerticalDirection = SwipeDirection::None;
    _swipeStartPositionY = _currentPointerPosition.y;
}

Vector2 MInput::LookBackPosition(double now) {
    // Takes out the samples that have reached the look-back age and keeps the newest of them. With
    // 0.5 seconds and samples at 1.0, 1.2 and 1.6, a call at 1.75 returns the position from 1.2
    // and leaves 1.6 queued. If none is old enough, the previous answer stands.
    while (!_dragSamples.empty() && _dragSamples.front().time + _pointerPositionTimeAgoTime <= now) {
        _pointerPositionTimeAgo = _dragSamples.front().position;
        _dragSamples.pop_front();
    }
    return _pointerPositionTimeAgo;
}

void MInput::CheckStalls(double now) {
    // Called before the early return, so the queue also drains while no finger is down.
    const Vector2 ago = LookBackPosition(now);
    if (!_pressed || now - _pressTime < _pointerPositionTimeAgoTime) return;
    // A finger that has not moved far over the look-back time starts its swipe again from here.
    if (std::abs(_currentPointerPosition.x - ago.x) < _swipeResetDistance) ResetHorizontalSwipe();
    // The axes are judged separately: with a reset distance of 200, a finger that moved 150 across
    // and 250 up restarts only its horizontal swipe.
    if (std::abs(_currentPointerPosition.y - ago.y) < _swipeResetDistance) ResetVerticalSwipe();
}

void MInput::Update() {
    if (!_contract) return;
    const double now = Now();
    CheckStalls(now);
    // A resting finger sends no drag event to report zero movement, so the last value is dropped
    // after a short hold; the -1 makes this happen once per pause.
    if (_lastDragTime >= 0.0 && now - _lastDragTime >= PointerMovementHoldSeconds) {
        _lastDragTime = -1.0;
        _contract->CurrentPointerMovement.SetValue(Vector2(0.0f));
    }
    if (_useSmoothAnchorMovement && _contract->DynamicJoystickInputActive.value()) {
        const Vector2 toFinger = _dynamicFinger - _dynamicAnchor;
        const float distance = glm::length(toFinger);
        if (distance > _scaled.anchorMax) {
            // The step is per frame and never passes the finger. With speed 3, limit 100 and a
            // still finger 150 away, the anchor stops after 17 frames, at distance 99.
            _dynamicAnchor += toFinger / distance * std::min(_scaled.anchorVelocity, distance);
            _contract->DynamicJoystickInputStartPoint.SetValue(_dynamicAnchor);
        }
    }
}

}  // namespace Quillon::Common::Modules::Input
