#pragma once
// Plays a legacy clip step by step at 30 frames a second of real time, sampling each frame by
// hand, so window animations look the same at any frame rate and run while the game is paused.
// At most one frame advances per engine frame.

#include <functional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "gui/pool/IPoolable.h"

namespace Brimlow::Gui::Transitions {

class GentleAnimation : public Engine::Behaviour, public GuiPool::IPoolable {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr float _cFpsFrameRate = 0.033333331f;  // seconds of one sampled frame

    GentleAnimation() = default;
    GentleAnimation(const GentleAnimation& other) : Engine::Behaviour(other) {}

    // With no such clip, `onFinish` runs at once with an empty name.
    void Play(const std::string& clipName, Callback onFinish);
    void PlayClipByIndex(int index, Callback onFinish);
    // No callback runs.
    void Stop();
    // `value` 0..1: called once when that fraction of the frames has been sampled.
    void SetOnPercentPlayed(Callback callback, float value);
    void Dispose();
    void OnSpawn() override {}
    void OnUnspawn() override { Dispose(); }

    bool IsPlaying() const { return _clipState != nullptr; }
    int FramesCount() const { return _framesCount; }
    int CurrentFrame() const { return _currentFrame; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { Dispose(); }

private:
    void PlayState(Engine::AnimationState* state, Callback onFinish);
    void SampleFrame();

    Engine::Ref<Engine::Animation> _animation;
    Engine::AnimationState* _clipState = nullptr;  // owned by _animation
    int _framesCount = 0;
    int _currentFrame = 0;
    float _changeFrameDuration = 0.0f;
    Callback _onFinish;
    Callback _onPercentPlayed;
    float _onPercentPlayedValue = 0.0f;
};

}  // namespace Brimlow::Gui::Transitions
