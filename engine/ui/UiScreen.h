#pragma once
// The screen the interface is laid out on: size in pixels, density and the safe area (the part
// not covered by notches or system bars). The platform layer writes it when the window or the
// device changes; tests set it directly. Invariant: the safe area lies inside the screen.

#include "engine/core/Math.h"

namespace Engine {

class UiScreen {
public:
    // Per-runtime state (an engine service); the defaults are a portrait phone screen.
    struct State {
        int width = 1080;      // pixels
        int height = 1920;     // pixels
        float dpi = 96.0f;     // dots per inch
        Rect safeArea{0, 0, 1080, 1920};  // pixels, origin bottom left
    };

    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }

    // A new size; the safe area becomes the whole screen. Sizes below one pixel are refused.
    static void SetSize(int widthPixels, int heightPixels);
    static void SetDpi(float dpi);
    // Clipped to the screen.
    static void SetSafeArea(Rect pixels);
};

}  // namespace Engine
