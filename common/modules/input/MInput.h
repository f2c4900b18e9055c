#pragma once
// The gesture module: turns the pointer events of one full-screen interface image into taps,
// swipes, press-and-hold, pointer movement, a static and a dynamic joystick and drag positions,
// published on CInput. One finger at a time: while a finger is down, other fingers' events are
// ignored until it lifts. Distances are authored for a 1080x1920 screen and scaled by screen
// area at each enable, always from the authored values. Times are unscaled seconds, so gestures
// work while the game is paused.

#include <deque>
#include <memory>

#include "common/modules/input/CInput.h"
#include "common/modules/input/InputSurface.h"
#include "engine/core/Behaviour.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"

namespace Quillon::Common::Modules::Input {

class MInput : public Engine::Behaviour {
public:
    enum class SwipeDirection { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };
    static constexpr float ReferenceScreenArea = 1920.0f * 1080.0f;  // pixels
    static constexpr double PointerMovementHoldSeconds = 0.010;

    MInput() = default;
    MInput(const MInput& other);

    // Authored (pixels at 1080x1920; sensitivities 0..1; seconds).
    Engine::Ref<Engine::Image> _inputImage;
    float _dJoystickMinInputDistanceFromAnchor = 40.0f;
    float _dJoystickMaxInputDistanceFromAnchor = 200.0f;
    float _anchorPointMaxDistance = 100.0f;
    bool _useSmoothAnchorMovement = false;
    float _anchorPointVelocity = 3.0f;  // pixels per frame
    float _sJoystickMinInputDistanceFromAnchor = 40.0f;
    float _sJoystickMaxInputDistanceFromAnchor = 200.0f;
    bool _usePresetAnchorPosition = false;
    Engine::Ref<Engine::RectTransform> _presetAnchor;
    float _horizontalSwipeSensitivity = 0.0f;
    float _verticalSwipeSensitivity = 0.0f;
    float _secondHorizontalSwipeSensitivity = 0.0f;
    float _secondVerticalSwipeSensitivity = 0.0f;
    float _swipeResetDistance = 200.0f;
    float _pointerPositionTimeAgoTime = 0.5f;

    // The joystick value for finger `p` and anchor `a`: zero inside the dead zone `min`, else
    // the direction scaled by how far past it the finger is, full at `max` (at once past the
    // dead zone when max is not above min).
    static Engine::Vector2 JoystickValue(Engine::Vector2 a, Engine::Vector2 p, float min, float max);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The authored distances scaled to this screen (recomputed at each enable).
    struct Scaled {
        float dMin = 0, dMax = 0, anchorMax = 0, anchorVelocity = 0, sMin = 0, sMax = 0;
    };
    struct Sample {
        double time;
        Engine::Vector2 position;
    };
    void ScaleToScreen();
    void Listen(InputSurface* surface, InputSurface::Listeners InputSurface::*listeners,
                void (MInput::*handler)(const Engine::PointerEventData&), bool pointerDown = false);
    void PointerDown(const Engine::PointerEventData& e);
    void PointerUp(const Engine::PointerEventData& e);
    void BeginDrag(const Engine::PointerEventData& e);
    void Drag(const Engine::PointerEventData& e);
    void EndDrag(const Engine::PointerEventData& e);
    void TrackDirections(const Engine::PointerEventData& e);
    void DetectSwipes(Engine::Vector2 position);
    void ResetHorizontalSwipe();
    void ResetVerticalSwipe();
    void CheckStalls(double now);
    Engine::Vector2 LookBackPosition(double now);
    static double Now();

    std::shared_ptr<CInput> _contract;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    Scaled _scaled;
    int _pointer = 0;
    bool _pressed = false;  // a finger of ours is down
    double _pressTime = 0.0;
    int _horizontalSwipesCount = 0, _verticalSwipesCount = 0;
    float _swipeStartPositionX = 0.0f, _swipeStartPositionY = 0.0f;
    SwipeDirection _swipeHorizontalDirection = SwipeDirection::None;
    SwipeDirection _swipeVerticalDirection = SwipeDirection::None;
    float _previousX = 0.0f, _previousY = 0.0f;
    Engine::Vector2 _currentPointerPosition{0.0f};
    Engine::Vector2 _pointerPositionTimeAgo{0.0f};
    std::deque<Sample> _dragSamples;  // drag positions not yet older than the look-back time
    Engine::Vector2 _lastMovementPosition{0.0f};
    double _lastDragTime = -1.0;  // -1: no movement to drop
    Engine::Vector2 _staticAnchor{0.0f};
    Engine::Vector2 _dynamicAnchor{0.0f};
    Engine::Vector2 _dynamicFinger{0.0f};
};

}  // namespace Quillon::Common::Modules::Input
