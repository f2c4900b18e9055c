/*
 * Lets callers address animation clips by number where the player itself works by name. Both the
 * play call and the playing query look up the state through StateOrWarn, which adds a warning to
 * the silent GetClipByIndex, then pass the state's name to the player.
 */
#include "common/core/AnimationExtensions.h"

#include <string>

#include "engine/core/Debug.h"

namespace Quillon::Common {

namespace {
Engine::AnimationState* StateOrWarn(Engine::Animation* animation, int index, const char* operation) {
    Engine::AnimationState* state = AnimationExtensions::GetClipByIndex(animation, index);
    if (!state) {
        Engine::Debug::LogWarning(std::string(operation) + ": no clip at index " + std::to_string(index) + " on " +
                                  (animation ? animation->name() : std::string("a missing animation")));
    }
    return state;
}
}  // namespace

Engine::AnimationState* AnimationExtensions::GetClipByIndex(Engine::Animation* animation, int index) {
    // With 3 clips, 0 to 2 are accepted; -1 and 3 give null.
    if (!animation || index < 0 || index >= animation->GetClipCount()) return nullptr;
    return animation->GetState(index);
}

bool AnimationExtensions::PlayClipByIndex(Engine::Animation* animation, int index) {
    Engine::AnimationState* state = StateOrWarn(animation, index, "PlayClipByIndex");
    // A missing animation yields no state, so the && also keeps the null pointer from being used.
    return state && animation->Play(state->name());
}

bool AnimationExtensions::IsPlayingByIndex(Engine::Animation* animation, int index) {
    Engine::AnimationState* state = StateOrWarn(animation, index, "IsPlayingByIndex");
    return state && animation->IsPlaying(state->name());
}

}  // namespace Quillon::Common
