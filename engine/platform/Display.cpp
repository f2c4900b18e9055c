/*
 * Owns at most one window and copies its size into Screen on opening and after each frame's
 * events, while density and the handheld flag are set only on opening.
 */
#include "engine/platform/Display.h"

#include "engine/platform/Screen.h"

namespace Engine {

Display::Display(Runtime& runtime)
    : _runtime(runtime), _hook(runtime.AddHook(FrameStage::WindowEvents, [this] { PumpEvents(); })) {}

Display::~Display() {
    // The hook captures this, so it must not outlive the object.
    _runtime.RemoveHook(_hook);
}

Window* Display::Open(const WindowSettings& settings) {
    // While a window is open, new settings are ignored.
    if (_window) return _window.get();
    _window = Window::Open(settings);
    if (!_window) return nullptr;
    FollowWindow();
    Screen::SetDpi(_window->dotsPerInch());
    Screen::SetHandheld(_window->handheld());
    return _window.get();
}

void Display::Close() {
    // Screen keeps the last size it was given.
    _window.reset();
}

void Display::PumpEvents() {
    if (!_window) return;
    _window->PumpEvents();
    FollowWindow();
}

void Display::FollowWindow() {
    PixelSize screen = _window->screenSize();
    if (screen.width != Screen::width() || screen.height != Screen::height())
        Screen::SetResolution(screen.width, screen.height);
}

}  // namespace Engine
