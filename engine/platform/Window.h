#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0, which is WebGL 2, in
// the browser, where the window is the page's canvas): portrait, 1080x1920 logical pixels
// scaled to fit the desktop, resizable. Without a display (or with SDL_VIDEODRIVER=offscreen) it
// is an off-screen surface of exactly the logical size. The screen the game sees keeps the
// logical height and follows the window's shape; the window pumps the platform's events to its
// listeners (input, debug overlay) and handles quit and resize itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/platform/PixelSize.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string title = "Rooftop";
    int logicalWidth = 1080;  // pixels of the game's screen
    int logicalHeight = 1920;
    bool fitToDesktop = true;  // shrink the window to fit the usable desktop
    bool resizable = true;
    bool vsync = true;
    bool offscreenFallback = true;  // open off-screen when no display can be reached
};

class Window {
public:
    // Null (with a logged error) when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in the units of mouse events / in framebuffer pixels.
    PixelSize windowSize() const;
    PixelSize drawableSize() const;
    // The game's screen: the logical height, the width following the window's shape.
    PixelSize screenSize() const;
    float dotsPerInch() const;
    bool offscreen() const { return _offscreen; }
    // True for an OpenGL ES context (shaders then say "#version 300 es").
    bool contextIsEs() const { return _contextIsEs; }
    // On a phone-class screen (the browser on a phone); a desktop window is not.
    bool handheld() const;
    // The most framebuffer pixels per window unit: in the browser the canvas is drawn at the
    // device's pixel ratio up to this (the quality level's). Non-positive values are ignored.
    void SetPixelRatioCap(float cap);

    // Calls the listeners for every pending event; quit asks the application to stop.
    void PumpEvents();
    using EventListener = std::function<void(const SDL_Event&)>;
    std::uint32_t AddEventListener(EventListener listener);
    void RemoveEventListener(std::uint32_t id);

    void SwapBuffers();
    // 0 off, 1 on; false when the platform refuses.
    bool SetSwapInterval(int interval);

    SDL_Window* sdlWindow() const { return _window; }
    void* glContext() const { return _context; }

private:
    Window() = default;
    // Browser: the canvas's pixels at the page's size times the capped pixel ratio.
    void FitCanvas();

    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
    bool _contextIsEs = false;
    float _pixelRatioCap = 3.0f;
    ListenerList<const SDL_Event&> _listeners;
};

}  // namespace Engine
