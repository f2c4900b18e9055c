#pragma once
// Plays an AnimatorController on the bones below its object: parameter values, per layer the
// current state (and the next one while a transition cross-fades), and the pose they make.
// Advanced once a frame by the AnimationSystem (or by hand with Update); a disabled animator
// is not advanced and leaves the bones in their last pose. Unless keepAnimatorStateOnDisable is
// set, an animator that is disabled starts again from its default states and parameter values
// when it is next enabled. Bones are found by path under the object on the first evaluation
// (or by Rebind), so the rig may be built after the animator.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationLod.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayerPlayer.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/BoneBinding.h"
#include "engine/animation/PoseMixer.h"

namespace Engine {

class Animator : public AnimationPlayer {
public:
    // Play's default: keep the time of a state that is already playing, else start it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);  // copies the authored fields; playback starts afresh

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // Binds anew and starts from the default states and parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed = 1.0f;  // multiplies every layer's time
    bool keepAnimatorStateOnDisable = false;
    // Off: the warnings about a missing controller, layer, state or parameter are not written.
    bool logWarnings = true;

    // Parameters, by name or by StringToHash id.
    void SetFloat(const std::string& name, float value) {
        _parameters.SetFloat(StringToHash(name), name.c_str(), value);
    }
    void SetFloat(int id, float value) { _parameters.SetFloat(id, nullptr, value); }
    void SetInteger(const std::string& name, int value) {
        _parameters.SetInteger(StringToHash(name), name.c_str(), value);
    }
    void SetInteger(int id, int value) { _parameters.SetInteger(id, nullptr, value); }
    void SetBool(const std::string& name, bool value) { _parameters.SetBool(StringToHash(name), name.c_str(), value); }
    void SetBool(int id, bool value) { _parameters.SetBool(id, nullptr, value); }
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name) { SetBool(name, true); }
    void SetTrigger(int id) { SetBool(id, true); }
    void ResetTrigger(const std::string& name) { SetBool(name, false); }
    void ResetTrigger(int id) { SetBool(id, false); }
    float GetFloat(const std::string& name) const { return _parameters.GetFloat(StringToHash(name), name.c_str()); }
    float GetFloat(int id) const { return _parameters.GetFloat(id, nullptr); }
    int GetInteger(const std::string& name) const { return _parameters.GetInteger(StringToHash(name), name.c_str()); }
    int GetInteger(int id) const { return _parameters.GetInteger(id, nullptr); }
    bool GetBool(const std::string& name) const { return _parameters.GetBool(StringToHash(name), name.c_str()); }
    bool GetBool(int id) const { return _parameters.GetBool(id, nullptr); }

    // Layers (an out-of-range layer reads as an empty state and is warned about).
    int layerCount() const { return static_cast<int>(_layers.size()); }
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // layer 0 always weighs 1
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty info outside a transition
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    bool HasState(int layer, const std::string& stateName) const { return HasState(layer, StringToHash(stateName)); }

    // Switches at once; `layer` -1 takes the first layer that has the state; `normalizedTime` as kKeepTime says.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Cross-fades over `seconds` from the current pose.
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float normalizedTime = 0.0f);

    // Finds the bones again, puts them back in their rest poses, and restarts from the default
    // states and parameter values.
    void Rebind();
    // Advances by `deltaTime` x speed seconds and applies the pose now (also when disabled).
    // Advanced by the animation system, an animator far from the camera poses at a lower rate
    // (AnimationLod) while its states and events keep every frame.
    void Update(double deltaTime) { Step(deltaTime, true); }

protected:
    using Behaviour::Update;
    void OnEnable() override;
    void OnDisable() override;
    void AdvanceFrame(double seconds) override;

private:
    void Step(double deltaTime, bool pose);
    void ApplyPose();
    void ResetPlayback();
    void EnsureBound();
    bool ValidLayer(int layer, const char* what) const;
    int FindLayerWithState(int stateHash, int layer, const std::string& stateName) const;

    std::shared_ptr<const AnimatorController> _controller;
    AnimatorParameters _parameters;
    std::vector<AnimatorLayerPlayer> _layers;
    BoneBinding _bones;
    PoseMixer _pose, _layerPose;
    bool _bound = false;
    bool _posed = false;  // since binding or a restart (the first frame always poses)
    AnimationLod* _lod = nullptr;
    bool _resetOnEnable = false;
    bool _warnedNoController = false;
    mutable bool _warnedLayer = false;
};

}  // namespace Engine
