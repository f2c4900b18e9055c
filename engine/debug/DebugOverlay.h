#pragma once
// The developer overlay: an on-screen console of recent log lines, a frame-rate counter and a
// timings panel (frame, physics, crowd navigation, animation, render, in milliseconds; heap
// allocations per frame). F1 or SetVisible shows and hides it. It collects its data all the time
// (headless too); it draws only on a window, with Dear ImGui, over the picture and outside
// screen captures.
//   Service<DebugOverlay>().SetVisible(true);

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {

class ImGuiLayer;
class Renderer;

class DebugOverlay {
public:
    static constexpr std::size_t kConsoleCapacity = 200;  // lines kept
    static constexpr int kTimingFrames = 60;              // frames averaged in the timings panel

    struct LogLine {
        std::string text;
        LogType type;
        std::int64_t frame;  // Time::frameCount when it was logged
    };

    explicit DebugOverlay(Runtime& runtime);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }
    // Panels shown while the overlay is visible (all on by default).
    bool consoleVisible = true;
    bool fpsVisible = true;
    bool timingsVisible = true;

    // Oldest first.
    const std::deque<LogLine>& consoleLines() const { return _lines; }
    void ClearConsole() { _lines.clear(); }
    // Frames per second over the recent frames' unscaled time (0 before the first frame).
    float framesPerSecond() const;
    // The timings of the last finished frame, and their average over kTimingFrames frames.
    const FrameTimings& lastTimings() const { return _last; }
    FrameTimings averageTimings() const;

private:
    void OnFrameStart();
    void OnFrameEnd();
    void Draw();
    void DrawPanels();

    Runtime& _runtime;
    Renderer& _renderer;
    std::uint32_t _logListener = 0;
    std::uint32_t _overlay = 0;
    std::uint32_t _windowListener = 0;
    bool _listeningToWindow = false;
    std::vector<Runtime::HookId> _hooks;
    bool _visible = false;
    std::deque<LogLine> _lines;
    double _frameStart = 0.0;
    std::uint64_t _allocationsAtStart = 0;
    FrameTimings _last;
    FrameTimings _history[kTimingFrames] = {};
    float _deltas[kTimingFrames] = {};
    int _samples = 0;
    int _next = 0;
    std::unique_ptr<ImGuiLayer> _imgui;
};

}  // namespace Engine
