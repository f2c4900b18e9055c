#pragma once
// The legacy clip player's states by zero-based index, in the order they were added. An index
// out of range is logged and answered with nothing (no state, nothing played, not playing).

#include "engine/animation/Animation.h"

namespace Quillon::Common {

class AnimationExtensions {
public:
    static Engine::AnimationState* GetClipByIndex(Engine::Animation* animation, int index);
    // False when there is no such state.
    static bool PlayClipByIndex(Engine::Animation* animation, int index);
    static bool IsPlayingByIndex(Engine::Animation* animation, int index);
};

}  // namespace Quillon::Common
