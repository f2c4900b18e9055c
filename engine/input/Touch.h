#pragma once
// What the game reads of a finger on the screen. Positions are screen pixels with the origin at
// the bottom left; finger ids are 0-based slots, the lowest free slot going to a new finger.

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Keys the game and the tools use. Values are stable (they are written to input journals).
enum class KeyCode : int {
    None = 0,
    Escape = 27,  // the platform's back key
    Return = 13,
    Backspace = 8,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
};

}  // namespace Engine
