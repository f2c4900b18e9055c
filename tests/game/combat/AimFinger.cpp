/*
 * Turns a world-space target into touch events, at most one per poll. The first poll with a target
 * only puts the finger down at the anchor; later polls move it by the crosshair's remaining error
 * on screen. Losing the target, the player's control, the camera or the crosshair lifts the finger
 * once. _down and _finger carry the gesture from one poll to the next.
 */
#include "game/combat/AimFinger.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/combat/player/PlayerInput.h"

namespace Rooftop::Combat::Testing {

// The input is held by reference and must outlive this finger.
AimFinger::AimFinger(PlayerInput& input, TargetFinder findTarget, Engine::Vector2 anchor)
    : _input(input), _findTarget(std::move(findTarget)), _anchor(anchor) {}

void AimFinger::Poll(std::int64_t, std::vector<Engine::InputEvent>& out) {
    std::optional<Engine::Vector3> target = _input.IsControllable ? _findTarget() : std::nullopt;
    Engine::Camera* camera = _input.InputCamera.Get();
    if (!target || !camera || !_input.Crosshair) {
        if (_down) out.push_back(Engine::InputEvent::Pointer(Engine::InputEventType::PointerUp, Pointer, _finger));
        _down = false;
        return;
    }
    if (!_down) {
        _down = true;
        _finger = _anchor;
        out.push_back(Engine::InputEvent::Pointer(Engine::InputEventType::PointerDown, Pointer, _finger));
        return;
    }
    Engine::Vector3 wanted = camera->WorldToScreenPoint(*target);
    Engine::Vector3 crosshair = _input.Crosshair->position();
    // The error is added to the finger's own position: a target at x = 600 with the crosshair at
    // 560 moves the finger 40 pixels right, wherever it is. The clamped result is stored, so
    // movement beyond the screen edge does not pile up.
    _finger += Engine::Vector2(wanted.x - crosshair.x, wanted.y - crosshair.y);
    _finger.x = std::clamp(_finger.x, 0.0f, static_cast<float>(Engine::Screen::width()));
    _finger.y = std::clamp(_finger.y, 0.0f, static_cast<float>(Engine::Screen::height()));
    out.push_back(Engine::InputEvent::Pointer(Engine::InputEventType::PointerMove, Pointer, _finger));
}

}  // namespace Rooftop::Combat::Testing
