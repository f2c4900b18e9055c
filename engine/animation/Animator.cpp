/*
 * Runs an animator's layers against one shared set of parameters and writes the mixed result to
 * the bones. A frame passes through Step, which binds the bones, advances each layer, applies a
 * pose if one is due, then gathers and sends the clip events. The layer players are handed
 * addresses inside the controller, so a new controller has to go through ResetPlayback, which
 * rebuilds them.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

Animator::Animator(const Animator& other)
    : AnimationPlayer(other),
      speed(other.speed),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      _controller(other._controller) {
    if (_controller) ResetPlayback();  // parameters are usable before the clone wakes
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _warnedNoController = false;
    // Dropping the bindings makes the next EnsureBound map the clips of the new controller instead
    // of the old one's.
    _bones.Clear();
    _bound = false;
    ResetPlayback();
}

void Animator::ResetPlayback() {
    _posed = false;
    _parameters.Reset(_controller.get(), this);
    // Every layer player is replaced, so current states and set weights are lost. Without a
    // controller there are no layers, and ValidLayer then refuses every index.
    _layers.assign(_controller ? _controller->layers.size() : 0, AnimatorLayerPlayer{});
    for (std::size_t i = 0; i < _layers.size(); ++i) _layers[i].Reset(&_controller->layers[i]);
}

// Needs a controller: both callers check for it first. The clips are mapped once per binding, but
// Resolve runs on every call, which lets bones be looked for after the first frame too.
void Animator::EnsureBound() {
    if (!_bound) {
        _bones.SetRoot(transform(), this);
        for (const AnimatorLayer& layer : _controller->layers) {
            for (const AnimatorState& state : layer.states) {
                if (state.clip) _bones.Map(*state.clip);
            }
        }
        _bound = true;
    }
    _bones.Resolve();
}

void Animator::OnEnable() {
    AnimationPlayer::OnEnable();
    _lod = &Service<AnimationLod>();
    // Forces a pose on the first frame after enabling, however far the camera is.
    _posed = false;
    // The flag is set only by OnDisable, so parameters set before the first enable survive it.
    if (_resetOnEnable) ResetPlayback();
    _resetOnEnable = false;
}

void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    _resetOnEnable = !keepAnimatorStateOnDisable;
}

void Animator::Rebind() {
    if (!_controller) return;
    // Has to come before Clear, while the bindings to restore are still held.
    _bones.RestorePose();
    _bones.Clear();  // found again below, with the restored poses as their rest poses
    _bound = false;
    EnsureBound();
    ResetPlayback();
}

void Animator::AdvanceFrame(double seconds) {
    // The distance is asked only once a pose has been applied. _lod is null until the first
    // OnEnable.
    bool pose = !_posed || !_lod || _lod->PoseDue(transform()->position(), static_cast<std::uint32_t>(GetInstanceID()));
    Step(seconds, pose);
}

void Animator::Step(double deltaTime, bool pose) {
    if (!_controller) {
        if (!_warnedNoController && logWarnings) Debug::LogWarning(PlayerLabel(this) + " has no controller");
        _warnedNoController = true;
        return;
    }
    EnsureBound();
    const double seconds = deltaTime * speed;
    for (AnimatorLayerPlayer& layer : _layers) layer.Advance(seconds, _parameters);
    if (pose) ApplyPose();
    // Outside the pose test, so events are sent on skipped poses too. Dispatch comes after the
    // loop because a listener may set a new controller, which replaces _layers.
    for (const AnimatorLayerPlayer& layer : _layers) layer.CollectEvents(_pendingEvents);
    DispatchEvents();
}

// Layer 0 is mixed straight into _pose. Each higher layer is mixed in the scratch _layerPose and
// laid over the result so far by its weight, so layer order matters. The bones are written once,
// at the end.
void Animator::ApplyPose() {
    _posed = true;
    _pose.Begin(_bones.size());
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        PoseMixer& target = i == 0 ? _pose : _layerPose;
        if (i > 0) target.Begin(_bones.size());
        _layers[i].AddToPose(target, _bones);
        target.Finish(_bones, i == 0);  // the base layer writes the rest pose where no state moves a bone
        if (i > 0) _layerPose.OverlayOnto(_pose, _layers[i].weight, _bones);
    }
    _pose.Apply(_bones);
}

bool Animator::ValidLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < layerCount()) return true;
    // Once: callers such as a bot's physics step ask every step.
    if (!_warnedLayer && logWarnings)
        Debug::LogWarning(PlayerLabel(this) + ": " + what + ": no layer " + std::to_string(layer));
    _warnedLayer = true;
    return false;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (_controller->layers[i].name == layerName) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer, "GetLayerWeight") ? _layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left as it is without a warning; other weights are clamped, so 1.5 becomes 1.
    if (ValidLayer(layer, "SetLayerWeight") && layer > 0) _layers[layer].weight = Math::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return ValidLayer(layer, "GetCurrentAnimatorStateInfo") ? _layers[layer].currentInfo(_parameters)
                                                            : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return ValidLayer(layer, "GetNextAnimatorStateInfo") ? _layers[layer].nextInfo(_parameters) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer, "IsInTransition") && _layers[layer].inTransition();
}

// Tests the range itself rather than through ValidLayer, so asking never logs a warning.
bool Animator::HasState(int layer, int stateHash) const {
    return layer >= 0 && layer < layerCount() && _controller->layers[layer].FindState(stateHash) >= 0;
}

// A negative layer searches all from 0 up and the first match wins. An index past the end matches
// nothing and ends in the same -1 and warning as an unknown state.
int Animator::FindLayerWithState(int stateHash, int layer, const std::string& stateName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if ((layer < 0 || layer == i) && HasState(i, stateHash)) return i;
    }
    if (!logWarnings) return -1;
    std::string label = stateName.empty() ? "with hash " + std::to_string(stateHash) : "\"" + stateName + "\"";
    Debug::LogWarning(PlayerLabel(this) + ": no state " + label +
                      (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return -1;
}

// The name may be short or full, such as "Run" or "Base Layer.Run", as FindState compares both
// hashes. An unknown state changes nothing.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    int hash = StringToHash(stateName);
    int at = FindLayerWithState(hash, layer, stateName);
    if (at >= 0) _layers[at].Play(_controller->layers[at].FindState(hash), normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int at = FindLayerWithState(stateHash, layer, {});
    if (at >= 0) _layers[at].Play(_controller->layers[at].FindState(stateHash), normalizedTime);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float normalizedTime) {
    int hash = StringToHash(stateName);
    int at = FindLayerWithState(hash, layer, stateName);
    if (at >= 0) _layers[at].CrossFade(_controller->layers[at].FindState(hash), seconds, normalizedTime);
}

}  // namespace Engine
