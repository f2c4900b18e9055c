/*
 * Blocks interaction with the root canvas while an animator below it plays its "Open" or "Close"
 * state. Update compares the children with the remembered ids; after a change it rebuilds the
 * tracked animators, otherwise it sets the canvas group from the animation check and
 * _inputBlocked.
 */
#include "gui/canvases/StaticCanvas.h"

#include <limits>

#include "engine/core/GameObject.h"

namespace Brimlow::Gui::Canvases {

StaticCanvas::StaticCanvas()
    : trackedStates{Engine::Animator::StringToHash("Open"), Engine::Animator::StringToHash("Close")} {}

StaticCanvas::StaticCanvas(const StaticCanvas& other)
    : CanvasBase(other),
      fadeCanvasGroup(other.fadeCanvasGroup),
      trackedStates{other.trackedStates[0], other.trackedStates[1]} {}

void StaticCanvas::Awake() {
    // An instance that cannot claim the slot leaves before the base set-up, which would keep its
    // object across scene loads.
    if (!Live::Claim(this)) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    CanvasBase::Awake();
}

Engine::Vector2 StaticCanvas::ReferenceResolution() {
    if (!_scaler) _scaler.Reset(GetComponent<Engine::CanvasScaler>());
    Engine::CanvasScaler* scaler = _scaler.Get();
    return scaler ? scaler->referenceResolution : Engine::Vector2(0.0f);
}

bool StaticCanvas::ChildrenChanged() {
    const auto& children = transform()->children();
    bool changed = children.size() != _childIds.size();
    // Order counts too: ids 7, 9 against 9, 7 differ at index 0. Testing changed first keeps the
    // index inside _childIds when the sizes differ.
    for (std::size_t i = 0; !changed && i < children.size(); ++i) {
        changed = children[i]->gameObject()->GetInstanceID() != _childIds[i];
    }
    if (!changed) return false;
    _childIds.clear();
    for (Engine::Transform* child : children) _childIds.push_back(child->gameObject()->GetInstanceID());
    return true;
}

void StaticCanvas::RebuildTracked() {
    currentStateMachines.clear();
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) {
        if (!animator->isActiveAndEnabled()) continue;
        if (animator->HasState(0, trackedStates[0]) && animator->HasState(0, trackedStates[1])) {
            currentStateMachines.emplace_back(animator);
        }
    }
}

bool StaticCanvas::AnyTrackedStatePlaying() const {
    // So small that 1.0f - kEpsilon rounds to 1.0f: the tests below amount to a time strictly
    // between 0 and 1, and a speed above 0.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    for (const auto& ref : currentStateMachines) {
        Engine::Animator* animator = ref.Get();
        if (!animator) continue;
        const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // A state halted halfway at speed 0 would otherwise keep the input blocked for as long as
        // it stood there.
        if (info.loop || info.speed * info.speedMultiplier < kEpsilon) continue;
        const bool tracked = info.shortNameHash == trackedStates[0] || info.shortNameHash == trackedStates[1];
        if (tracked && info.normalizedTime > kEpsilon && info.normalizedTime < 1.0f - kEpsilon) return true;
    }
    return false;
}

void StaticCanvas::Update() {
    if (ChildrenChanged()) {
        RebuildTracked();
        // The group keeps its previous setting for this frame; the rebuilt list is first consulted
        // in the next Update that finds the children unchanged.
        return;
    }
    const bool blocked = _inputBlocked || AnyTrackedStatePlaying();
    if (!canvasGroup) {
        Engine::CanvasGroup* own = GetComponent<Engine::CanvasGroup>();
        canvasGroup.Reset(own ? own : gameObject()->AddComponent<Engine::CanvasGroup>());
    }
    canvasGroup->interactable = !blocked;
}

}  // namespace Brimlow::Gui::Canvases
