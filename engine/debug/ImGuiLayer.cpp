/*
 * Starts the ImGui context and then its SDL and OpenGL backends, and takes them down in reverse. A
 * failed start logs an error, undoes the steps already done and leaves _ready false, which makes
 * ProcessEvent, Frame and the destructor do nothing.
 */
#include "engine/debug/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Debug.h"
#include "engine/platform/Window.h"

namespace Engine {

ImGuiLayer::ImGuiLayer(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
        Debug::LogError("Debug overlay: the ImGui SDL backend did not start");
        ImGui::DestroyContext();
        return;
    }
    // The shader version line must suit the context: GLSL ES 3.00 on an ES context, desktop GLSL
    // 3.30 otherwise.
    if (!ImGui_ImplOpenGL3_Init(window.contextIsEs() ? "#version 300 es" : "#version 330 core")) {
        Debug::LogError("Debug overlay: the ImGui OpenGL backend did not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return;
    }
    _ready = true;
}

ImGuiLayer::~ImGuiLayer() {
    if (!_ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (_ready) ImGui_ImplSDL2_ProcessEvent(&event);
}

// Begin and End do not test _ready; Frame does so before calling them.
void ImGuiLayer::Begin() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::End() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Engine
