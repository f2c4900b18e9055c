#pragma once
// The running engine's window, when it has one (a service): opens it, pumps the platform's events
// to its listeners on FrameStage::WindowEvents (before the input snapshot) and keeps the Screen
// the game sees the size of the window. Headless, nothing opens and nothing is pumped.

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

namespace Engine {

class Display {
public:
    explicit Display(Runtime& runtime);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The window, opened on the first call; null (with a logged error) when none can be made.
    Window* Open(const WindowSettings& settings = {});
    // Closes the window (its GL context goes with it).
    void Close();
    Window* window() const { return _window.get(); }

private:
    void PumpEvents();
    void FollowWindow();

    Runtime& _runtime;
    Runtime::HookId _hook = 0;
    std::unique_ptr<Window> _window;
};

}  // namespace Engine
