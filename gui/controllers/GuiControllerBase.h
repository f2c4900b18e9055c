#pragma once
// The controller on the root of every window, as the GUI manager drives it: the mode it was
// shown with, its own canvas when it is a dialog, hiding and revealing, and an open and a close
// step whose end it signals through OnOpen and OnClose.

#include <functional>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/UiEvent.h"
#include "gui/controllers/DisplayMode.h"
#include "gui/transitions/UICanvasGroupBase.h"

namespace Brimlow::Gui::Controllers {

class GuiControllerBase : public Transitions::UICanvasGroupBase {
public:
    static constexpr float kHiddenOffsetX = 5000.0f;  // reference units: where a hidden screen waits

    bool IsHidden() const { return _isHidden; }
    bool DontDestroyWhenClose() const { return _dontDestroyWhenClose; }
    DisplayMode GetDisplayMode() const { return _displayMode; }
    Engine::Canvas* OwnCanvas() const { return _canvas.Get(); }

    Engine::UiEvent<bool> HiddenStateChanged;
    std::function<void()> OnOpen = [] {};
    std::function<void()> OnClose = [] {};

    virtual void Setup(DisplayMode displayMode);
    virtual void Dispose() {}
    virtual void AnimateOpen() { RunAction(OnOpen); }
    virtual void AnimateClose() { RunAction(OnClose); }
    virtual void Hide(bool hidden);
    virtual void OnHide(bool) {}
    virtual bool OnAndroidBackButton() { return true; }
    virtual bool InOwnCanvas() const { return IsDialogMode(_displayMode); }
    virtual void Close() = 0;

    // Authored: deactivate at close and reuse at the next show.
    void SetDontDestroyWhenClose(bool value) { _dontDestroyWhenClose = value; }

protected:
    GuiControllerBase() = default;
    GuiControllerBase(const GuiControllerBase& other)
        : UICanvasGroupBase(other), OnOpen([] {}), OnClose([] {}), _dontDestroyWhenClose(other._dontDestroyWhenClose) {}
    void RemapReferences(const Engine::CloneMap& map) override {
        UICanvasGroupBase::RemapReferences(map);
        map.Remap(_canvas);
    }
    // Runs a copy: the action may replace itself while it runs.
    static void RunAction(const std::function<void()>& action) {
        std::function<void()> copy = action;
        if (copy) copy();
    }

    bool _dontDestroyWhenClose = false;
    DisplayMode _displayMode = DisplayMode::Persistent;
    Engine::Ref<Engine::Canvas> _canvas;
    bool _isHidden = false;
};

}  // namespace Brimlow::Gui::Controllers
