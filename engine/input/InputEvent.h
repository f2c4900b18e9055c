#pragma once
// A raw input event as a platform or a script delivers it, before it becomes a touch phase.
// `pointer` identifies a finger within its device (the mouse is pointer 0 of the mouse device).

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace Engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerDown;
    std::int64_t pointer = 0;  // device-specific finger id; the mouse uses kMousePointer
    Vector2 position{0.0f};    // screen pixels, origin bottom left
    KeyCode key = KeyCode::None;
    std::string text;  // typed text (Text events)

    static constexpr std::int64_t kMousePointer = -1;

    static InputEvent Pointer(InputEventType type, std::int64_t pointer, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.pointer = pointer;
        e.position = position;
        return e;
    }
    static InputEvent Key(InputEventType type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.type = InputEventType::Text;
        e.text = std::move(text);
        return e;
    }
};

}  // namespace Engine
