#pragma once
// Owns the GUI stack: shows windows by controller class, keeps every shown window with the mode
// it was shown with, and from the modes decides which windows are hidden, closed or kept when one
// arrives and which are revealed when one closes. Keeps the modal blocker directly below the
// topmost dialog, offers the back key to the stack from the top down, runs the full-screen fades
// (real time) and the on-screen messages, and publishes itself as CGUI in Modules::All.
//
// Invariants: the stack's first entry is the bottom; an entry leaves the stack when its close
// begins; the blocker exists exactly while a dialog is in the stack (bulk closes aside). Enabling
// again neither subscribes the back key nor registers the contract twice.

#include <list>
#include <memory>

#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "gui/canvases/DynamicCanvas.h"
#include "gui/canvases/StaticCanvas.h"
#include "gui/factory/GuiFactory.h"
#include "gui/manager/BackButtonListener.h"
#include "gui/manager/CGUI.h"
#include "gui/manager/IGuiManager.h"

namespace Brimlow::Gui::Manager {

struct DisplayVO {
    Engine::Ref<GuiControllerBase> Controller;
    DisplayMode Mode = DisplayMode::Persistent;
};

class GuiManager : public Engine::Behaviour, public IGuiManager {
public:
    static constexpr std::size_t kOpenedGuiLimit = 10;

    GuiManager() = default;
    GuiManager(const GuiManager& other);
    ~GuiManager() override;

    // Authored.
    Engine::Ref<Canvases::StaticCanvas> _staticCanvas;
    Engine::Ref<Canvases::DynamicCanvas> _dynamicCanvas;

    using IGuiManager::Close;
    using IGuiManager::GetAll;
    using IGuiManager::Show;
    using IGuiManager::TryGet;

    Engine::UiEvent<>& OnBackButton() override;
    Engine::UiEvent<GuiControllerBase*>& TopChanged() override { return _topChanged; }
    Engine::UiEvent<GuiControllerBase*, bool>& OnGuiStackChanged() override { return _onGuiStackChanged; }
    void OnAndroidBackButtonPressed() override;
    void DisableBackButtonProcessing(bool value, int priority) override;
    void DisableBackButtonProcessing(bool disable) override;
    std::string LastOpenedGui() const override;
    const std::vector<std::string>* OpenedGui() const override { return _openedGui.get(); }

    GuiControllerBase* TryGet(const GuiType& type) override;
    std::vector<GuiControllerBase*> GetAll(const GuiType& type) override;
    void TryGet(const GuiType& type, std::function<void(GuiControllerBase*)> callback, bool waitForController,
                float timeoutSeconds) override;
    GuiControllerBase* Show(const GuiType& guiType, DisplayMode mode) override;
    GuiControllerBase* ShowWith(const GuiType& guiType, DisplayMode mode,
                                std::function<void(GuiControllerBase*)> init) override;
    GuiControllerBase* GetStackLast() override;
    GuiControllerBase* GetStackLast(DisplayMode mode) override;
    std::vector<GuiControllerBase*> GetStack(DisplayMode mode) override;
    bool HasOpenWindows() override;
    bool ModalWindowOpened() override;
    int GetCurrentMaxSortingOrder() override;
    void ShowAlert(const std::string& message) override;
    void ShowWarning(const std::string& message, float delay) override;
    void ShowMessage(const std::string& message) override;
    void ShowConnection(bool connecting, const std::string& message) override;
    void Close(GuiControllerBase* controller, bool animate) override;
    void Close(const GuiType& type) override;
    void CloseAll() override;
    void CloseAll(const ControllerPredicate& predicate) override;
    void ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) override;
    void CloseAllExcept(const std::vector<GuiType>& except) override;
    void CloseAllDialogs() override;

    void Dispose();

    // The static canvas's own sorting order: the base of every dialog's.
    int StaticSortingOrder() const;
    Engine::GameObject* ModalObject() const { return _modal.Get(); }
    const std::list<DisplayVO>& Stack() const { return _guiStack; }
    BackButtonListener* GetBackButtonListener() const { return _backButtonListener.Get(); }
    std::shared_ptr<CGUI> Contract() const { return _contract; }

    void DoFadeOut(float duration);
    void DoFadeIn(float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        map.Remap(_staticCanvas);
        map.Remap(_dynamicCanvas);
    }

    virtual void SetEnvironment(GuiControllerBase* controller);
    virtual void InitModal(GuiControllerBase* dialog);
    virtual void UpdateModal();
    virtual GuiControllerBase* UiShow(const GuiType& guiType, DisplayMode mode) { return Show(guiType, mode); }
    virtual void OnAndroidBackButtonPressedAndNobodyCares() {}

private:
    void InitEntry(Engine::GameObject* window, GuiControllerBase* controller, DisplayMode mode);
    void PlaceUnderRoot(Engine::Transform* window);
    void DisposeWindow(GuiControllerBase* controller);
    void AfterClose(const DisplayVO& entry);
    void DestroyModal();
    // Closes one entry's window as the bulk closes do: animated, disposed at its end.
    void CloseForBulk(GuiControllerBase* controller);
    void RevealIfHidden(GuiControllerBase* controller);
    void RaiseTopChanged();
    std::vector<GuiControllerBase*> Snapshot(const std::function<bool(const DisplayVO&)>& match) const;
    Engine::Routine WaitForController(GuiType type, std::function<void(GuiControllerBase*)> callback,
                                      float timeoutSeconds);
    void StartFade(float to, float duration, bool blockAtEnd);

    Engine::Ref<Engine::Transform> _root;
    std::unique_ptr<Factory::GuiFactory> _factory;
    std::list<DisplayVO> _guiStack;
    Engine::Ref<Engine::GameObject> _modal;
    Engine::Ref<BackButtonListener> _backButtonListener;
    Engine::UiEvent<>::ListenerId _backButtonSubscription = 0;
    Engine::Tweening::Tween _fadeTweener;
    Engine::UiEvent<GuiControllerBase*> _topChanged;
    Engine::UiEvent<GuiControllerBase*, bool> _onGuiStackChanged;
    Engine::UiEvent<> _noBackButton;  // answers OnBackButton() before the first enable
    Engine::Rx::CompositeDisposable _lifetimeDisposables;
    Engine::Rx::Disposable _registration;
    std::shared_ptr<CGUI> _contract;
    std::unique_ptr<std::vector<std::string>> _openedGui;
    int _priorityOfDisableBackButtonProcessing = 0;
};

}  // namespace Brimlow::Gui::Manager
