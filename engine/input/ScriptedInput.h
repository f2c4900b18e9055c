#pragma once
// Input written ahead of time, frame by frame: for tests and for the autopilot. Events are
// delivered at the start of the frame they are scheduled for (frames count from 1).

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputSystem.h"

namespace Engine {

class ScriptedInput : public IInputSource {
public:
    void At(std::int64_t frame, InputEvent event);
    // A finger pressed at `frame`, lifted `holdFrames` later (0: in the same frame).
    void Tap(std::int64_t frame, Vector2 position, int holdFrames = 1, std::int64_t pointer = 0);
    // A finger pressed at `from`, moved in equal steps over `frames` frames to `to`, then lifted.
    void Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames, std::int64_t pointer = 0);
    void Key(std::int64_t frame, KeyCode key);
    void Clear() { _events.clear(); }
    bool Empty() const { return _events.empty(); }

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

private:
    std::multimap<std::int64_t, InputEvent> _events;
};

}  // namespace Engine
