#pragma once
// Feeds the window's platform events into the input system: touches, the mouse as finger 0,
// keys and typed text, in the game's screen pixels (origin bottom left).

#include <cstdint>

namespace Engine {

class InputSystem;
class Window;

class WindowInput {
public:
    WindowInput(Window& window, InputSystem& input);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

private:
    Window& _window;
    std::uint32_t _listener = 0;
};

}  // namespace Engine
