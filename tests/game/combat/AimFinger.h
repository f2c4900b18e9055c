#pragma once
// The play-through tests' scripted finger (the game's own player is the app's autopilot; these
// tests choose their targets themselves): while its target finder names a point,
// it keeps one finger down and moves it so that the crosshair sits over that point (the crosshair
// follows the finger's displacement, so the pilot corrects by what is still missing each frame);
// when there is nothing to aim at, it lifts the finger. It delivers its touches as an input
// source, the way a player's finger arrives.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace Rooftop::Combat {
class PlayerInput;
}

namespace Rooftop::Combat::Testing {

class AimFinger : public Engine::IInputSource {
public:
    // The world point to aim at now, or nothing.
    using TargetFinder = std::function<std::optional<Engine::Vector3>()>;

    // `anchor`: where the finger goes down (screen pixels), away from the interface's controls.
    AimFinger(PlayerInput& input, TargetFinder findTarget, Engine::Vector2 anchor = {540.0f, 760.0f});

    void Poll(std::int64_t frame, std::vector<Engine::InputEvent>& out) override;
    bool FingerDown() const { return _down; }

    static constexpr std::int64_t Pointer = 900;  // the pilot's finger within the script device

private:
    PlayerInput& _input;
    TargetFinder _findTarget;
    Engine::Vector2 _anchor;
    Engine::Vector2 _finger{0.0f};
    bool _down = false;
};

}  // namespace Rooftop::Combat::Testing
