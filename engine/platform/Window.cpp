#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserPage.h"
#endif

namespace Engine {
namespace {

constexpr float kBaselineDpi = 160.0f;

bool StartVideo(bool offscreenFallback) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    std::string first = SDL_GetError();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!offscreenFallback || (asked && *asked)) {
        Debug::LogError(std::string("Window: no video (") + first + ")");
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        Debug::Log("Window: no display (" + first + "); drawing off-screen");
        return true;
    }
    Debug::LogError(std::string("Window: no video (") + first + "), and off-screen failed too (" + SDL_GetError() +
                    ")");
    return false;
}

// Video and the GL library, once started, stay for the life of the process: SDL would unload the
// GL driver with the last window, losing track of the driver's own allocations, and a window
// opened again (tests, a screenshot run) starts faster.
bool InitVideo(bool offscreenFallback) {
    // Set only once both video and the GL library are up, so a failed attempt is tried again by
    // the next Open. After that, `offscreenFallback` no longer has an effect.
    static bool started = false;
    if (started) return true;
    if (!StartVideo(offscreenFallback)) return false;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Debug::LogError(std::string("Window: no OpenGL library (") + SDL_GetError() + ")");
        // Undoes StartVideo, so that a later attempt does not add a second reference to the
        // subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

// The window size: the logical size scaled down (never up) to fit the usable desktop. In the
// browser the page sizes the canvas.
PixelSize FittedSize(const WindowSettings& s, bool offscreen) {
#ifdef __EMSCRIPTEN__
    (void)s;
    (void)offscreen;
    return BrowserPage::CanvasCssSize();
#else
    PixelSize size{s.logicalWidth, s.logicalHeight};
    if (offscreen || !s.fitToDesktop) return size;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    // Leave room for the title bar and borders.
    float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(s.logicalHeight),
                            0.92f * static_cast<float>(usable.w) / static_cast<float>(s.logicalWidth)});
    return {std::max(1, static_cast<int>(std::lround(s.logicalWidth * scale))),
            std::max(1, static_cast<int>(std::lround(s.logicalHeight * scale)))};
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (settings.logicalWidth < 1 || settings.logicalHeight < 1) {
        Debug::LogError("Window: logical size " + std::to_string(settings.logicalWidth) + "x" +
                        std::to_string(settings.logicalHeight) + " is not positive");
        return nullptr;
    }
    if (!InitVideo(settings.offscreenFallback)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->_settings = settings;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->_offscreen = driver && std::strcmp(driver, "offscreen") == 0;

    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is an OpenGL ES 3.0 context.
    w->_contextIsEs = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    PixelSize size = FittedSize(settings, w->_offscreen);
#ifdef __EMSCRIPTEN__
    // The canvas's pixels follow the page's size at the capped pixel ratio (FitCanvas), not SDL's.
    Uint32 flags = SDL_WINDOW_OPENGL |
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
#endif
                   (settings.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    w->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!w->_window) {
        Debug::LogError(std::string("Window: cannot create the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        Debug::LogError(std::string("Window: no ") + (w->_contextIsEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                        " context (" + SDL_GetError() + ")");
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    w->SetSwapInterval(settings.vsync && !w->_offscreen ? 1 : 0);
    w->FitCanvas();
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

PixelSize Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

PixelSize Window::drawableSize() const {
#ifdef __EMSCRIPTEN__
    return BrowserPage::CanvasPixelSize();  // SDL reports the page's size, not the canvas's pixels
#else
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {std::max(1, w), std::max(1, h)};
#endif
}

PixelSize Window::screenSize() const {
    PixelSize d = drawableSize();
    const int height = _settings.logicalHeight;
    // A 538x957 drawable gives 1920 * 538 / 957 = 1079, which the tolerance below turns back into
    // 1080. A square window gives 1920x1920.
    int width = static_cast<int>(std::lround(static_cast<double>(height) * d.width / d.height));
    // Rounding of the fitted window should not cost the game a column.
    if (std::abs(width - _settings.logicalWidth) <= 2) width = _settings.logicalWidth;
    return {std::max(1, width), height};
}

float Window::dotsPerInch() const {
#ifdef __EMSCRIPTEN__
    // A CSS pixel is the platforms' baseline density on phones; screen pixels are logical.
    return kBaselineDpi * static_cast<float>(screenSize().height) / static_cast<float>(windowSize().height);
#else
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (_offscreen || SDL_GetDisplayDPI(std::max(0, display), &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) {
        ddpi = kBaselineDpi;
    }
    // Screen pixels are logical: as many per inch as the window shows them.
    return ddpi * static_cast<float>(screenSize().height) / static_cast<float>(drawableSize().height);
#endif
}

std::uint32_t Window::AddEventListener(EventListener listener) {
    return _listeners.Add(std::move(listener));
}

void Window::RemoveEventListener(std::uint32_t id) {
    _listeners.Remove(id);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT && Runtime::HasCurrent()) Application::Quit();
        _listeners.Dispatch(e);
    }
    FitCanvas();
}

bool Window::handheld() const {
#ifdef __EMSCRIPTEN__
    return BrowserPage::IsHandheld();
#else
    return false;  // a desktop window
#endif
}

void Window::SetPixelRatioCap(float cap) {
    if (cap <= 0.0f || cap == _pixelRatioCap) return;
    _pixelRatioCap = cap;
    FitCanvas();
}

void Window::FitCanvas() {
#ifdef __EMSCRIPTEN__
    const PixelSize css = BrowserPage::CanvasCssSize();
    const double ratio = std::min(BrowserPage::DevicePixelRatio(), static_cast<double>(_pixelRatioCap));
    const PixelSize wanted{std::max(1, static_cast<int>(std::lround(css.width * ratio))),
                           std::max(1, static_cast<int>(std::lround(css.height * ratio)))};
    const PixelSize now = BrowserPage::CanvasPixelSize();
    if (now.width != wanted.width || now.height != wanted.height) BrowserPage::SetCanvasPixelSize(wanted);
#endif
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

// SDL applies this to the current GL context, not to this window in particular.
bool Window::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

}  // namespace Engine
