/*
 * Expands scripted gestures into single pointer and key events, stored in a multimap keyed by
 * frame, which Poll hands out in frame order and then erases. Tap, Drag and Key all schedule
 * through At. Events of one frame keep the order they were added, so a tap held for 0 frames still
 * delivers its press before its lift.
 */
#include "engine/input/ScriptedInput.h"

namespace Engine {

void ScriptedInput::At(std::int64_t frame, InputEvent event) {
    _events.emplace(frame, std::move(event));
}

void ScriptedInput::Tap(std::int64_t frame, Vector2 position, int holdFrames, std::int64_t pointer) {
    At(frame, InputEvent::Pointer(InputEventType::PointerDown, pointer, position));
    At(frame + holdFrames, InputEvent::Pointer(InputEventType::PointerUp, pointer, position));
}

void ScriptedInput::Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames, std::int64_t pointer) {
    At(frame, InputEvent::Pointer(InputEventType::PointerDown, pointer, from));
    // With 4 frames the moves fall on frame + 1 to frame + 4 at t = 0.25, 0.5, 0.75 and 1; with 0
    // the loop, and so the division, is skipped.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        At(frame + i, InputEvent::Pointer(InputEventType::PointerMove, pointer, from + (to - from) * t));
    }
    At(frame + frames + 1, InputEvent::Pointer(InputEventType::PointerUp, pointer, to));
}

void ScriptedInput::Key(std::int64_t frame, KeyCode key) {
    At(frame, InputEvent::Key(InputEventType::KeyDown, key));
    At(frame + 1, InputEvent::Key(InputEventType::KeyUp, key));
}

void ScriptedInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    // Events scheduled for frames already past are delivered now rather than lost.
    auto end = _events.upper_bound(frame);
    for (auto it = _events.begin(); it != end; ++it) out.push_back(it->second);
    _events.erase(_events.begin(), end);
}

}  // namespace Engine
