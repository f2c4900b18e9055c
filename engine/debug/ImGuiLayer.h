#pragma once
// Dear ImGui on the game's window: its SDL2 and OpenGL 3 backends, one context. Made when the
// overlay is first drawn on a window; shut down before the window's GL context goes.

union SDL_Event;

namespace Engine {

class Window;

class ImGuiLayer {
public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool ready() const { return _ready; }
    void ProcessEvent(const SDL_Event& event);
    // Starts an ImGui frame, calls `build` for the windows, draws them into the bound framebuffer.
    template <class F>
    void Frame(F&& build) {
        if (!_ready) return;
        Begin();
        build();
        End();
    }

private:
    void Begin();
    void End();
    bool _ready = false;
};

}  // namespace Engine
