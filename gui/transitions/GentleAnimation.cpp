/*
 * Steps an animation clip through evenly spaced samples, using a frame counter and a countdown.
 * Play and PlayClipByIndex find the clip state and pass it to PlayState, which resets the counter
 * and shows frame 0; Update then counts down real time, samples the next frame and runs the
 * callbacks. A non-null _clipState is what marks a clip as playing, so Stop ends playback by
 * clearing it.
 */
#include "gui/transitions/GentleAnimation.h"

#include <algorithm>
#include <cmath>

#include "common/log/BrimlowLog.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Brimlow::Gui::Transitions {

void GentleAnimation::Awake() {
    _animation.Reset(GetComponent<Engine::Animation>());
}

void GentleAnimation::Play(const std::string& clipName, Callback onFinish) {
    Engine::Animation* player = _animation.Get();
    PlayState(player ? (*player)[clipName] : nullptr, std::move(onFinish));
}

void GentleAnimation::PlayClipByIndex(int index, Callback onFinish) {
    Engine::Animation* player = _animation.Get();
    const bool valid = player && index >= 0 && index < player->GetClipCount();
    PlayState(valid ? player->GetState(index) : nullptr, std::move(onFinish));
}

// Without a state, a clip already running is left alone and just the new callback is answered.
// With one, the running clip is replaced and its finish callback is dropped without being called.
void GentleAnimation::PlayState(Engine::AnimationState* state, Callback onFinish) {
    if (!state) {
        if (onFinish) onFinish(std::string());
        return;
    }
    _currentFrame = 0;
    _clipState = state;
    // A clip shorter than one sampled frame still has one frame to reach, never 0/0.
    _framesCount = std::max(1, Engine::SaturatingInteger<int>(std::floor(state->length() / _cFpsFrameRate)));
    _changeFrameDuration = _cFpsFrameRate;
    _onFinish = std::move(onFinish);
    SampleFrame();
}

void GentleAnimation::SampleFrame() {
    Engine::Animation* player = _animation.Get();
    if (!_clipState || !player) {
        Utils::BrimlowLog::LogWarning("Call SampleAnimFrame before initialization");
        return;
    }
    _clipState->SetNormalizedTime(static_cast<float>(_currentFrame) / static_cast<float>(_framesCount));
    // Enabled just around Sample, so the pose comes from the time set above.
    _clipState->SetEnabled(true);
    _clipState->SetWeight(1.0f);
    player->Sample();
    _clipState->SetEnabled(false);
}

void GentleAnimation::Update() {
    if (!_clipState) return;
    // The tolerance is half of this frame's real time: the scaled smoothed frame time is 0 while
    // the game is paused, which would step the clip at half speed then.
    const float frame = Engine::Time::unscaledDeltaTime();
    _changeFrameDuration -= frame;
    // At 60 engine frames a second, about 0.0167 s remains after the first one, more than the
    // 0.0083 tolerance; after the second almost nothing remains and the clip advances.
    if (_changeFrameDuration > frame * 0.5f) return;
    ++_currentFrame;
    _changeFrameDuration = _cFpsFrameRate;
    // Frame _framesCount is itself sampled, at normalized time 1, and the clip finishes one step
    // later.
    if (_currentFrame > _framesCount) {
        const std::string name = _clipState->name();
        // State and callback are cleared before the call, so the callback can start another clip
        // without having it wiped afterwards.
        _clipState = nullptr;
        Callback finish = std::move(_onFinish);
        _onFinish = nullptr;
        if (finish) finish(name);
        return;
    }
    SampleFrame();
    const float played = static_cast<float>(_currentFrame) / static_cast<float>(_framesCount);
    // With 15 frames and a value of 0.5 this fires at frame 8 (0.533), as frame 7 gives 0.467.
    if (_onPercentPlayed && _onPercentPlayedValue <= played) {
        Callback percent = std::move(_onPercentPlayed);
        _onPercentPlayed = nullptr;
        percent(_clipState->name());
    }
}

void GentleAnimation::Stop() {
    _clipState = nullptr;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
}

void GentleAnimation::SetOnPercentPlayed(Callback callback, float value) {
    _onPercentPlayed = std::move(callback);
    _onPercentPlayedValue = value;
}

void GentleAnimation::Dispose() {
    Stop();
    _framesCount = 0;
    _currentFrame = 0;
    _changeFrameDuration = 0.0f;
    _onPercentPlayedValue = 0.0f;
}

}  // namespace Brimlow::Gui::Transitions
