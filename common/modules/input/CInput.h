#pragma once
// The gesture module's contract: everything MInput recognises on its input surface, for users
// to subscribe to. Positions are screen pixels, origin bottom left.

#include "common/modules/Contract.h"
#include "engine/core/Math.h"

namespace Quillon::Common::Modules::Input {

class CInput : public Contract<CInput> {
public:
    Engine::Rx::ReactiveCommand<> OnTap;                             // out: a pointer went down
    Engine::Rx::ReactiveCommand<> OnLeftTap;                         // out: ... on the left half
    Engine::Rx::ReactiveCommand<> OnRightTap;                        // out: ... on the right half
    Engine::Rx::ReactiveCommand<Engine::Vector2> OnTapWithPosition;  // out: where it went down
    Engine::Rx::ReactiveCommand<> OnSwipeUp;
    Engine::Rx::ReactiveCommand<> OnSwipeDown;
    Engine::Rx::ReactiveCommand<> OnSwipeLeft;
    Engine::Rx::ReactiveCommand<> OnSwipeRight;
    Engine::Rx::ReactiveCommand<> OnHoldStarted;        // out: a pointer went down
    Engine::Rx::ReactiveCommand<float> OnHoldReleased;  // out: seconds it was held
    Engine::Rx::ReactiveProperty<bool> IsPressed{false};
    Engine::Rx::ReactiveProperty<Engine::Vector2> CurrentPointerMovement{
        Engine::Vector2(0.0f)};  // pixels since the last drag event
    Engine::Rx::ReactiveProperty<bool> StaticJoystickInputActive{false};
    Engine::Rx::ReactiveProperty<Engine::Vector2> StaticJoystickInputStartPoint{Engine::Vector2(0.0f)};
    Engine::Rx::ReactiveProperty<Engine::Vector2> CurrentStaticJoystickInput{Engine::Vector2(0.0f)};  // length 0..1
    Engine::Rx::ReactiveProperty<bool> DynamicJoystickInputActive{false};
    Engine::Rx::ReactiveProperty<Engine::Vector2> DynamicJoystickInputStartPoint{Engine::Vector2(0.0f)};
    Engine::Rx::ReactiveProperty<Engine::Vector2> CurrentDynamicJoystickInput{Engine::Vector2(0.0f)};  // length 0..1
    Engine::Rx::ReactiveCommand<Engine::Vector2> OnDragBegin;
    Engine::Rx::ReactiveCommand<Engine::Vector2> OnDrag;
    Engine::Rx::ReactiveCommand<Engine::Vector2> OnDragEnd;
};

}  // namespace Quillon::Common::Modules::Input
