#pragma once
// What the rest of the app sees of the GUI manager (from CGUI.GuiManager or a controller's
// back-reference). The class-templated calls are thin front ends over the run-time ones.

#include <functional>
#include <string>
#include <vector>

#include "common/log/BrimlowLog.h"
#include "engine/ui/events/UiEvent.h"
#include "gui/factory/GuiType.h"

namespace Brimlow::Gui::Manager {

using Controllers::DisplayMode;
using Controllers::GuiControllerBase;
using Factory::GuiType;

class IGuiManager {
public:
    using ControllerPredicate = std::function<bool(GuiControllerBase*)>;
    virtual ~IGuiManager() = default;

    // Events: add a listener, keep the id to remove it.
    virtual Engine::UiEvent<>& OnBackButton() = 0;
    virtual Engine::UiEvent<GuiControllerBase*>& TopChanged() = 0;
    virtual Engine::UiEvent<GuiControllerBase*, bool>& OnGuiStackChanged() = 0;

    virtual void OnAndroidBackButtonPressed() = 0;
    virtual void DisableBackButtonProcessing(bool value, int priority) = 0;
    virtual void DisableBackButtonProcessing(bool disable) = 0;
    virtual std::string LastOpenedGui() const = 0;
    // Null before the first show.
    virtual const std::vector<std::string>* OpenedGui() const = 0;

    // The lowest live window that is one of `type` (class, derived class or interface).
    virtual GuiControllerBase* TryGet(const GuiType& type) = 0;
    virtual std::vector<GuiControllerBase*> GetAll(const GuiType& type) = 0;
    // Calls back with one, now or (waiting) on the first frame one is in the stack; the wait gives
    // up after `timeoutSeconds` of real time, or when the manager goes.
    virtual void TryGet(const GuiType& type, std::function<void(GuiControllerBase*)> callback, bool waitForController,
                        float timeoutSeconds) = 0;
    // The core step: a new window of the class, without the log line, init, or events.
    virtual GuiControllerBase* Show(const GuiType& guiType, DisplayMode mode) = 0;
    // The full show: log, init, the opened list and OnGuiStackChanged.
    virtual GuiControllerBase* ShowWith(const GuiType& guiType, DisplayMode mode,
                                        std::function<void(GuiControllerBase*)> init) = 0;

    virtual GuiControllerBase* GetStackLast() = 0;
    virtual GuiControllerBase* GetStackLast(DisplayMode mode) = 0;
    virtual std::vector<GuiControllerBase*> GetStack(DisplayMode mode) = 0;
    virtual bool HasOpenWindows() = 0;
    virtual bool ModalWindowOpened() = 0;
    virtual int GetCurrentMaxSortingOrder() = 0;

    virtual void ShowAlert(const std::string& message) = 0;
    virtual void ShowWarning(const std::string& message, float delay) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
    virtual void ShowConnection(bool connecting, const std::string& message) = 0;

    virtual void Close(GuiControllerBase* controller, bool animate) = 0;
    virtual void Close(const GuiType& type) = 0;
    virtual void CloseAll() = 0;
    virtual void CloseAll(const ControllerPredicate& predicate) = 0;
    virtual void ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) = 0;
    virtual void CloseAllExcept(const std::vector<GuiType>& except) = 0;
    virtual void CloseAllDialogs() = 0;

    static constexpr float kDefaultWaitSeconds = 30.0f;  // real seconds a waiting TryGet keeps looking

    // ---- by class ----
    template <class T>
    T* TryGet() {
        return dynamic_cast<T*>(TryGet(GuiType::Of<T>()));
    }
    template <class T>
    std::vector<T*> GetAll() {
        std::vector<T*> out;
        for (GuiControllerBase* c : GetAll(GuiType::Of<T>())) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    template <class T>
    void TryGet(std::function<void(T*)> callback, bool waitForController, float timeoutSeconds = kDefaultWaitSeconds) {
        TryGet(
            GuiType::Of<T>(), [callback = std::move(callback)](GuiControllerBase* c) { callback(dynamic_cast<T*>(c)); },
            waitForController, timeoutSeconds);
    }
    template <class T>
    T* Show(DisplayMode mode, std::function<void(T*)> init = {}) {
        std::function<void(GuiControllerBase*)> initBase;
        if (init) initBase = [init = std::move(init)](GuiControllerBase* c) { init(dynamic_cast<T*>(c)); };
        return dynamic_cast<T*>(ShowWith(GuiType::Of<T>(), mode, std::move(initBase)));
    }
    template <class T>
    T* TryGetOrCreate(DisplayMode mode, std::function<void(T*)> init = {}) {
        if (T* existing = TryGet<T>()) return existing;
        return Show<T>(mode, std::move(init));
    }
    template <class T>
    void Close() {
        Close(GuiType::Of<T>());
    }
};

}  // namespace Brimlow::Gui::Manager
