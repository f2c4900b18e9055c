/*
 * Shows frame rate, timings and recent log lines in ImGui panels over the rendered frame. The
 * constructor registers a log listener, two frame hooks and a renderer overlay, and the destructor
 * takes them back. The frame start hook notes the clock and the allocation count; the frame end
 * hook turns them into figures and stores these in a ring of recent frames. Draw then reads that
 * ring and the log lines.
 */
#include "engine/debug/DebugOverlay.h"

#include <chrono>

#include <SDL.h>
#include <imgui.h>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/debug/ImGuiLayer.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// A steady clock is not moved by changes to the system time; only differences between two readings
// mean anything.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ImVec4 LineColor(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
        case LogType::Assert:
            return {1.0f, 0.45f, 0.4f, 1.0f};
        case LogType::Warning:
            return {1.0f, 0.85f, 0.35f, 1.0f};
        case LogType::Log:
            break;
    }
    return {0.9f, 0.9f, 0.9f, 1.0f};
}

}  // namespace

DebugOverlay::DebugOverlay(Runtime& runtime)
    // The renderer is made first, so it outlives this (services go in reverse order of making).
    : _runtime(runtime), _renderer(runtime.Service<Renderer>()) {
    _logListener = Debug::AddLogListener([this](const std::string& text, const std::string&, LogType type) {
        // Lines can be logged while no Runtime is current, when there is no frame count to read;
        // they get frame 0.
        _lines.push_back({text, type, Runtime::HasCurrent() ? Time::frameCount() : 0});
        while (_lines.size() > kConsoleCapacity) _lines.pop_front();
    });
    _hooks.push_back(runtime.AddHook(FrameStage::FrameStart, [this] { OnFrameStart(); }));
    _hooks.push_back(runtime.AddHook(FrameStage::FrameEnd, [this] { OnFrameEnd(); }));
    _overlay = _renderer.AddOverlay([this] { Draw(); });
}

DebugOverlay::~DebugOverlay() {
    Debug::RemoveLogListener(_logListener);
    // The hooks capture `this`, so they must be gone before the object is.
    for (Runtime::HookId id : _hooks) _runtime.RemoveHook(id);
    _renderer.RemoveOverlay(_overlay);
    // The listener was added only if a window turned up, and the window may be gone by now.
    if (_listeningToWindow && _renderer.window()) _renderer.window()->RemoveEventListener(_windowListener);
    _imgui.reset();  // while the GL context still exists
}

void DebugOverlay::OnFrameStart() {
    // Both readings are taken before the window check, so timings are measured without a window
    // too.
    _frameStart = NowSeconds();
    _allocationsAtStart = AllocationCounter::Count();
    Window* window = _renderer.window();
    if (!window || _listeningToWindow) return;
    // Attached here rather than in the constructor, as the window may appear later; the flag keeps
    // it to one listener.
    _windowListener = window->AddEventListener([this](const SDL_Event& e) {
        // Key repeats are ignored, so holding F1 down toggles once.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) Toggle();
        if (_imgui && _visible) _imgui->ProcessEvent(e);
    });
    _listeningToWindow = true;
}

void DebugOverlay::OnFrameEnd() {
    FrameTimings t = _runtime.timings();
    // The loop fills its own totals only after this.
    t.frame = (NowSeconds() - _frameStart) * 1000.0;
    t.allocations = AllocationCounter::Count() - _allocationsAtStart;
    _last = t;
    _history[_next] = t;
    _deltas[_next] = _runtime.time().unscaledDeltaTime;
    // Wraps round to overwrite the oldest frame. Until the ring is full, slots 0 to _samples - 1
    // are the ones written, so the averages read just those.
    _next = (_next + 1) % kTimingFrames;
    if (_samples < kTimingFrames) ++_samples;
}

float DebugOverlay::framesPerSecond() const {
    double seconds = 0.0;
    for (int i = 0; i < _samples; ++i) seconds += _deltas[i];
    // Frames divided by total time, not the mean of each frame's rate: frames of 0.01 s and 0.03 s
    // give 2 / 0.04 = 50. Without any elapsed time the result is 0.
    return seconds > 0.0 ? static_cast<float>(_samples / seconds) : 0.0f;
}

FrameTimings DebugOverlay::averageTimings() const {
    FrameTimings sum;
    for (int i = 0; i < _samples; ++i) {
        sum.frame += _history[i].frame;
        sum.physics += _history[i].physics;
        sum.navigation += _history[i].navigation;
        sum.animation += _history[i].animation;
        sum.render += _history[i].render;
        sum.allocations += _history[i].allocations;
    }
    if (_samples > 0) {
        double n = _samples;
        // Values are matched by position, so their order must follow the fields of FrameTimings.
        // The allocation average is a whole-number division: 7 over 2 frames shows as 3.
        sum = {sum.frame / n,     sum.physics / n, sum.navigation / n,
               sum.animation / n, sum.render / n,  sum.allocations / static_cast<std::uint64_t>(_samples)};
    }
    return sum;
}

void DebugOverlay::Draw() {
    if (!_visible) return;
    Window* window = _renderer.window();
    if (!window) return;
    // Made on the first visible draw, so an overlay that is never shown sets up no ImGui layer.
    if (!_imgui) _imgui = std::make_unique<ImGuiLayer>(*window);
    _imgui->Frame([this] { DrawPanels(); });
}

void DebugOverlay::DrawPanels() {
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
    if (fpsVisible) {
        // FirstUseEver applies the position once, so a panel the user has dragged stays where it
        // was put.
        ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
        ImGui::Begin("FPS", nullptr, fixed | ImGuiWindowFlags_NoTitleBar);
        float fps = framesPerSecond();
        ImGui::Text("%.1f fps  %.2f ms", fps, fps > 0.0f ? 1000.0f / fps : 0.0f);
        ImGui::End();
    }
    if (timingsVisible) {
        ImGui::SetNextWindowPos({8, 48}, ImGuiCond_FirstUseEver);
        ImGui::Begin("Timings (ms)", nullptr, fixed);
        const FrameTimings avg = averageTimings();
        const std::pair<const char*, std::pair<double, double>> rows[] = {
            {"frame", {_last.frame, avg.frame}},
            {"physics", {_last.physics, avg.physics}},
            {"navigation", {_last.navigation, avg.navigation}},
            {"animation", {_last.animation, avg.animation}},
            {"render", {_last.render, avg.render}}};
        for (const auto& [label, values] : rows)
            ImGui::Text("%-10s %7.3f  avg %7.3f", label, values.first, values.second);
        const RenderStats& rs = _renderer.stats();
        ImGui::Text("draw calls %d, triangles %lld", rs.drawCalls, static_cast<long long>(rs.triangles));
        ImGui::Text("allocations %llu  avg %llu", static_cast<unsigned long long>(_last.allocations),
                    static_cast<unsigned long long>(avg.allocations));
        ImGui::End();
    }
    if (consoleVisible) {
        ImGui::SetNextWindowPos({8, 220}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({520, 300}, ImGuiCond_FirstUseEver);
        ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoSavedSettings);
        if (ImGui::Button("Clear")) ClearConsole();
        ImGui::Separator();
        // The lines scroll in a child region of their own, which keeps the Clear button in view.
        ImGui::BeginChild("lines");
        for (const LogLine& line : _lines) {
            ImGui::PushStyleColor(ImGuiCol_Text, LineColor(line.type));
            // Log text may contain percent signs, which ImGui::Text would take as format codes.
            ImGui::TextUnformatted(line.text.c_str());
            ImGui::PopStyleColor();
        }
        // Follows new lines only when the view is already at the bottom, so scrolling up to read
        // is not undone. It must come after the lines, because it scrolls to the current cursor
        // position.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
        ImGui::End();
    }
}

}  // namespace Engine
