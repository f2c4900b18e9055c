#pragma once
// The base of application windows: the choice of open and close animation, the dialog sorting
// order, the back-button answer, and two sets of subscriptions that live while the window is
// open. Every animation here runs on unscaled time, so a window opens and closes (and the modal
// blocker goes) while the game is paused.

#include "engine/rx/CompositeDisposable.h"
#include "gui/controllers/GuiControllerBase.h"
#include "gui/transitions/GentleAnimation.h"
#include "gui/transitions/GuiPopupTweener.h"

namespace Brimlow::Gui::Manager {
class GuiManager;
}

namespace Brimlow::Gui::Controllers {

class GuiController : public GuiControllerBase {
public:
    // Authored.
    AnimationType _animationType = AnimationType::CrossFade;
    Engine::Ref<Transitions::GentleAnimation> _gentleAnimation;  // looked up at the first frame when empty
    Engine::Ref<Transitions::GuiPopupTweener> _popupTweener;     // the window's own when empty
    float _crossFadeSpeed = 4.0f;                                // alpha units per real second
    float _openSpeed = 1.0f;                                     // 0.1..10, playback speed of the "open" clips
    float _closeSpeed = 1.0f;                                    // 0.1..10, playback speed of the "close" clips
    bool forceNoAutoSorting = false;

    int SortingOrder() const { return _sortingOrder; }
    bool IsModal() const { return _isModal; }
    void SetIsModal(bool value) { _isModal = value; }
    bool IsDialogOpened() const { return _isDialogOpened; }
    bool IsClosing() const { return _closing; }
    Manager::GuiManager* GetGuiManager() const;

    void ResetSortingOrder();
    void DisableAnimation() { _animationDisabled = true; }
    // Seconds the clips named `animationName` take at `speed` (0 when none matches); fires their
    // triggers when `activateAnimation`.
    float GetAnimationTime(const std::string& animationName, float speed, bool activateAnimation);

    void Setup(DisplayMode displayMode) override;
    void Dispose() override;
    void AnimateOpen() override;
    void AnimateClose() override;
    bool OnAndroidBackButton() override;
    void Close() override;
    virtual void SetEnvironment(Manager::GuiManager* guiManager);
    virtual void CloseImmediate();
    virtual void StopCurrentAnimationRoutine();

protected:
    GuiController() = default;
    GuiController(const GuiController& other);
    void Awake() override;
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;
    // May finish later; does nothing by default.
    virtual void Init() {}
    void Animate(const std::string& animationName, float speed, Action done);

    Engine::Rx::CompositeDisposable& LifetimeDisposables() { return _lifetimeDisposables; }
    Engine::Rx::CompositeDisposable& ButtonBindings() { return _buttonBindings; }

private:
    void FinishOpening();
    void PlayGentle(int clip, Action done);
    void StartCrossFade(float from, float to, Action done);
    Engine::Routine WaitClip(float seconds, Action done);

    Engine::Ref<Manager::GuiManager> _guiManager;
    bool _isDialogOpened = false;
    bool _closing = false;
    bool _animationDisabled = false;
    int _sortingOrder = 0;
    bool _isModal = false;
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    Engine::Rx::CompositeDisposable _buttonBindings;
    Engine::Coroutine currentAnimationRoutine;
};

}  // namespace Brimlow::Gui::Controllers
