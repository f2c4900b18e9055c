#pragma once
// Turns raw input events into the frame's snapshot: the touch list with phases, keys pressed,
// held and released, text typed. Runs on FrameStage::InputSnapshot. Events come from the platform
// (pushed with Push), from sources polled each frame (scripted input, a replayed journal), and
// are handed to recorders (the input journal) exactly as applied, with the frame number.
// Touch phases and finger slots: see TouchTracker.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/ListenerList.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchTracker.h"

namespace Engine {

class Runtime;

// Something that delivers events at the start of a frame (a script, a replay).
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

class InputSystem {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Queues an event for the next snapshot.
    void Push(InputEvent event);
    void AddSource(IInputSource* source);
    void RemoveSource(IInputSource* source);
    using Recorder = std::function<void(std::int64_t frame, const std::vector<InputEvent>& events)>;
    std::uint32_t AddRecorder(Recorder recorder) { return _recorders.Add(std::move(recorder)); }
    void RemoveRecorder(std::uint32_t id) { _recorders.Remove(id); }

    // Takes the frame's snapshot (the Input stage calls this; tests may call it directly).
    void BeginFrame(std::int64_t frame);

    const std::vector<Touch>& touches() const { return _touches; }
    bool GetKey(KeyCode key) const { return _held.count(static_cast<int>(key)) > 0; }
    bool GetKeyDown(KeyCode key) const { return _down.count(static_cast<int>(key)) > 0; }
    bool GetKeyUp(KeyCode key) const { return _up.count(static_cast<int>(key)) > 0; }
    const std::string& inputString() const { return _text; }
    Vector2 mousePosition() const { return _mousePosition; }

private:
    void Apply(const InputEvent& e);
    void ApplyToMouse(const InputEvent& e);

    Runtime& _runtime;
    std::uint32_t _hook = 0;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applied;
    std::vector<IInputSource*> _sources;
    ListenerList<std::int64_t, const std::vector<InputEvent>&> _recorders;
    TouchTracker _tracker;
    bool _touchLimitReported = false;  // this frame: one error for all the presses refused
    std::vector<Touch> _touches;
    std::unordered_set<int> _held, _down, _up;
    std::string _text;
    Vector2 _mousePosition{0.0f};
};

// The game's reading of the snapshot of the running engine.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();
    static Vector2 mousePosition();
    static InputSystem& System();
};

}  // namespace Engine
