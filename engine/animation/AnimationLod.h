#pragma once
// How often animators far from the main camera work out their pose (a runtime service). Their
// state machines (times, transitions, clip events) advance every frame; the pose is sampled and
// written to the bones every frame near the camera, every second frame beyond
// `halfRateDistance` and every fourth beyond `quarterRateDistance`, each animator on its own
// beat so that the work spreads evenly over the frames. Without a main camera every animator
// poses every frame.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Runtime;

class AnimationLod {
public:
    explicit AnimationLod(Runtime& runtime) : _runtime(runtime) {}

    float halfRateDistance = 30.0f;     // world units from the main camera
    float quarterRateDistance = 60.0f;  // world units from the main camera
    bool enabled = true;

    // Whether a player at `position` poses this frame; `beat` (any number fixed per player)
    // spreads the players over the frames.
    bool PoseDue(Vector3 position, std::uint32_t beat);

private:
    Runtime& _runtime;
    std::int64_t _frame = -1;  // the frame the camera position was read in
    bool _hasEye = false;
    Vector3 _eye{0.0f};
};

}  // namespace Engine
