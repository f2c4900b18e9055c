/*
 * Runs a window's life between its manager and its open and close animations. SetEnvironment has
 * to come before Setup for automatic sorting, and Close and CloseImmediate pass the request to
 * that manager. AnimateOpen and AnimateClose pick one animation type, and each path ends in a
 * callback that runs OnOpen or OnClose. Coroutine animations share one handle, so starting another
 * stops the one before.
 */
#include "gui/controllers/GuiController.h"

#include <algorithm>

#include "common/core/TypeName.h"
#include "common/log/BrimlowLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "gui/manager/GuiManager.h"

namespace Brimlow::Gui::Controllers {

using Utils::BrimlowLog;

// Copies the authored settings but not the manager, so a clone needs its own SetEnvironment call.
GuiController::GuiController(const GuiController& other)
    : GuiControllerBase(other),
      _animationType(other._animationType),
      _gentleAnimation(other._gentleAnimation),
      _popupTweener(other._popupTweener),
      _crossFadeSpeed(other._crossFadeSpeed),
      _openSpeed(other._openSpeed),
      _closeSpeed(other._closeSpeed),
      forceNoAutoSorting(other.forceNoAutoSorting),
      _isModal(other._isModal) {}

void GuiController::RemapReferences(const Engine::CloneMap& map) {
    GuiControllerBase::RemapReferences(map);
    map.Remap(_gentleAnimation);
    map.Remap(_popupTweener);
}

Manager::GuiManager* GuiController::GetGuiManager() const {
    return _guiManager.Get();
}

void GuiController::Awake() {
    GuiControllerBase::Awake();
    if (!_popupTweener) _popupTweener.Reset(GetComponent<Transitions::GuiPopupTweener>());
}

void GuiController::Start() {
    // A window whose closing began before its first Start is not initialised any more.
    if (_closing) return;
    if (!_gentleAnimation) {
        auto* own = GetComponent<Transitions::GentleAnimation>();
        // Looks on the window itself, then on its direct children in order, and takes the first
        // hit. Deeper descendants are not searched, so an animation there has to be assigned.
        for (Engine::Transform* child : transform()->children()) {
            if (own) break;
            own = child->gameObject()->GetComponent<Transitions::GentleAnimation>();
        }
        _gentleAnimation.Reset(own);
    }
    Init();
}

void GuiController::SetEnvironment(Manager::GuiManager* guiManager) {
    _guiManager.Reset(guiManager);
}

void GuiController::Setup(DisplayMode displayMode) {
    GuiControllerBase::Setup(displayMode);
    Engine::Canvas* canvas = OwnCanvas();
    if (!canvas || !InOwnCanvas()) return;
    // This value stands when auto sorting is off or no manager is set.
    _sortingOrder = canvas->sortingOrder();
    Manager::GuiManager* manager = _guiManager.Get();
    if (!forceNoAutoSorting && manager) {
        // The stored order is relative to the static canvas, the canvas's own is absolute: with a
        // maximum of 4 and a static order of 100 they become 6 and 106.
        _sortingOrder = manager->GetCurrentMaxSortingOrder() + 2;
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(manager->StaticSortingOrder() + _sortingOrder);
    }
    // A nested canvas needs its own raycaster for its graphics to receive pointer input. The check
    // keeps a repeated Setup from adding a second one.
    if (!GetComponent<Engine::GraphicRaycaster>()) gameObject()->AddComponent<Engine::GraphicRaycaster>();
}

void GuiController::ResetSortingOrder() {
    Engine::Canvas* canvas = OwnCanvas();
    Manager::GuiManager* manager = _guiManager.Get();
    // Changes the canvas only; _sortingOrder keeps what Setup stored. A static order of 100 gives
    // 102, and no manager gives 2.
    if (canvas && InOwnCanvas()) canvas->SetSortingOrder((manager ? manager->StaticSortingOrder() : 0) + 2);
}

void GuiController::Close() {
    if (Manager::GuiManager* manager = _guiManager.Get()) manager->Close(this, true);
}

void GuiController::CloseImmediate() {
    // Subscriptions and button bindings go first, so that they do not react while the manager
    // closes the window. OnClose runs at the end even when no manager is set.
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    if (Manager::GuiManager* manager = _guiManager.Get()) manager->Close(this, false);
    RunAction(OnClose);
}

bool GuiController::OnAndroidBackButton() {
    // These two modes stay open and leave the press unhandled; a dialog closes and reports it as
    // handled.
    if (_displayMode == DisplayMode::Persistent || _displayMode == DisplayMode::Screen) return false;
    Close();
    return true;
}

void GuiController::Dispose() {
    _lifetimeDisposables.Clear();
    _buttonBindings.Clear();
    _isDialogOpened = false;
    // Start returns early while this flag is set, so clearing it lets the window be used again.
    _closing = false;
}

void GuiController::StopCurrentAnimationRoutine() {
    if (currentAnimationRoutine) StopCoroutine(currentAnimationRoutine);
    // The empty handle matters: AnimateClose reads a set one as an animation still running.
    currentAnimationRoutine = {};
}

// Returns the longest matching state's length divided by the speed: lengths 0.4 and 0.6 at speed 2
// give 0.3 s. The speed is applied to each active animator with a controller, even one without a
// match. A speed of 0 or less gives 0.
float GuiController::GetAnimationTime(const std::string& animationName, float speed, bool activateAnimation) {
    float longest = 0.0f;
    for (Engine::Animator* animator : GetComponentsInChildren<Engine::Animator>()) {
        if (!animator->isActiveAndEnabled() || !animator->controller()) continue;
        animator->speed = speed;
        const Engine::AnimatorState* match = nullptr;
        for (const Engine::AnimatorLayer& layer : animator->controller()->layers) {
            for (const Engine::AnimatorState& state : layer.states) {
                // The clip's name takes precedence; the state's own name counts only when it has
                // no clip.
                const std::string& clipName = state.clip ? state.clip->name() : state.name;
                if (clipName == animationName) {
                    match = &state;
                    break;
                }
            }
            if (match) break;
        }
        if (!match) continue;
        // The trigger has the same name as the animation, so the controller must define a
        // parameter called that.
        if (activateAnimation) animator->SetTrigger(animationName);
        longest = std::max(longest, match->length);
    }
    return speed > 0.0f ? longest / speed : 0.0f;
}

Engine::Routine GuiController::WaitClip(float seconds, Action done) {
    // Real time, so a window still finishes opening or closing while the time scale is 0.
    co_await Engine::WaitForSecondsRealtime{seconds};
    // Cleared before the callback: if that leads to AnimateClose, a stale handle would make it
    // skip the close clip.
    currentAnimationRoutine = {};
    if (done) done();
}

void GuiController::Animate(const std::string& animationName, float speed, Action done) {
    StopCurrentAnimationRoutine();
    const float seconds = GetAnimationTime(animationName, speed, true);
    // An inactive object cannot run the wait, so the callback is called at once instead of being
    // lost.
    if (!gameObject()->activeInHierarchy()) {
        if (done) done();
        return;
    }
    currentAnimationRoutine = StartCoroutine(WaitClip(seconds, std::move(done)));
}

void GuiController::FinishOpening() {
    _isDialogOpened = true;
    RunAction(OnOpen);
}

void GuiController::PlayGentle(int clip, Action done) {
    StopCurrentAnimationRoutine();
    Transitions::GentleAnimation* gentle = _gentleAnimation.Get();
    if (!gentle) {
        BrimlowLog::LogWarningFormat("No GentleAnimation for {0}", Quillon::Common::TypeNameOf(typeid(*this)));
        // A missing animation still completes, so the window does not hang half open or half
        // closed. The callback must not be empty here, unlike in Animate.
        done();
        return;
    }
    gentle->Stop();
    gentle->PlayClipByIndex(clip, [done](const std::string&) { done(); });
}

void GuiController::StartCrossFade(float from, float to, Action done) {
    StopCurrentAnimationRoutine();
    // Sets the start value outright, so the fade covers its full range whatever alpha the group
    // had before.
    AlphaGroup()->SetAlpha(from);
    currentAnimationRoutine = CrossFadeAlpha(to, _crossFadeSpeed, 0.0f, TransitionType::MoveTowards, [this, done] {
        currentAnimationRoutine = {};
        done();
    });
}

void GuiController::AnimateOpen() {
    Action finish = [this] { FinishOpening(); };
    if (_animationDisabled || _animationType == AnimationType::None) return finish();
    switch (_animationType) {
        case AnimationType::StateMachine:
            return Animate("open", _openSpeed, finish);
        case AnimationType::GentleAnimation:
            return PlayGentle(static_cast<int>(GentleAnimationType::Open), finish);
        case AnimationType::CrossFade:
            return StartCrossFade(0.0f, 1.0f, finish);
        case AnimationType::PopupTweener:
            if (Transitions::GuiPopupTweener* popup = _popupTweener.Get()) {
                // The tween is only started: OnOpen runs right after it, without waiting for its
                // end.
                popup->StartOpenTween();
            } else {
                BrimlowLog::LogWarningFormat("No PopupFX for {0}", Quillon::Common::TypeNameOf(typeid(*this)));
            }
            return finish();
        case AnimationType::None:
            break;
    }
    finish();
}

void GuiController::AnimateClose() {
    // Set before any animation starts, so that a Start still to come sees it.
    _closing = true;
    Action finish = [this] { RunAction(OnClose); };
    if (_animationDisabled || _animationType == AnimationType::None) return finish();
    switch (_animationType) {
        case AnimationType::StateMachine:
            // Closing in the middle of the opening clip drops that clip along with its callback,
            // so OnOpen does not run, and OnClose follows at once with no close clip.
            if (currentAnimationRoutine) {
                StopCurrentAnimationRoutine();
                return finish();
            }
            return Animate("close", _closeSpeed, finish);
        case AnimationType::GentleAnimation:
            return PlayGentle(static_cast<int>(GentleAnimationType::Close), finish);
        case AnimationType::CrossFade:
        // The popup tweener is used for opening only; its windows close with the same fade as
        // CrossFade.
        case AnimationType::PopupTweener:
            return StartCrossFade(1.0f, 0.0f, finish);
        case AnimationType::None:
            break;
    }
    // Only a value outside the enum gets here, since None has returned above; OnClose still runs
    // for it.
    finish();
}

}  // namespace Brimlow::Gui::Controllers
