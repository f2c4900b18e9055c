#pragma once
// The legacy clip player: a list of named clip states played directly, without a state machine.
// Playing states advance once a frame (scaled or unscaled time, see updateMode) and their pose
// is applied; Sample() applies the current times at once, which lets interface code step a
// clip frame by frame with the state disabled. Clip states keep the order they were added in.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/BoneBinding.h"
#include "engine/animation/PoseMixer.h"

namespace Engine {

class Animation : public AnimationPlayer {
public:
    Animation() = default;
    Animation(const Animation& other);  // copies the clips and settings; states start stopped

    bool playAutomatically = true;          // plays the default clip when enabled
    WrapMode wrapMode = WrapMode::Default;  // given to states as they are added

    // The default clip (added to the list when new).
    const std::shared_ptr<const AnimationClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);

    // Adds a state for `clip` under `name` (the clip's own name when empty); replaces a state of that name.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // Null when absent.
    AnimationState* operator[](const std::string& name);
    AnimationState* GetState(int index);

    // Plays the named state (the default clip without a name) and stops the others; a state
    // already playing goes on from its time. False when there is no such state.
    bool Play();
    bool Play(const std::string& name);
    void Stop();  // every state: disabled and rewound
    void Stop(const std::string& name);
    void Rewind();  // every state back to time 0
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Applies the pose of the enabled states at their current times, now.
    void Sample();

protected:
    void OnEnable() override;
    void AdvanceFrame(double seconds) override;

private:
    AnimationState* Find(const std::string& name);
    void ApplyPose();

    std::shared_ptr<const AnimationClip> _clip;
    std::vector<std::unique_ptr<AnimationState>> _states;
    BoneBinding _bones;
    PoseMixer _pose;
};

}  // namespace Engine
