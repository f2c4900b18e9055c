#pragma once
// The game's screen: its size in pixels, its density and its safe area (pixels, origin bottom
// left). Headless it is a 1080x1920 phone at 420 dpi, and tests may set any values; with a
// window open, the window sets the size every frame. Values belong to the running Runtime, so
// each test starts from the defaults.

#include "engine/core/Math.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static float dpi();
    // A phone-class screen (headless, the phone it stands for); a desktop window is not.
    static bool handheld();
    static void SetHandheld(bool handheld);
    // The full screen unless a safe area was set.
    static Rect safeArea();

    // Width and height in pixels; a size below 1x1 is refused with an error.
    static void SetResolution(int width, int height);
    // Non-positive values fall back to 160, the platforms' baseline density.
    static void SetDpi(float dotsPerInch);
    // A rectangle in pixels; it is clipped to the screen.
    static void SetSafeArea(Rect area);
    // Back to "the full screen".
    static void ResetSafeArea();
};

// The per-Runtime values behind Screen (a service).
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    bool handheld = true;
    bool hasSafeArea = false;
    Rect safeArea;
};

}  // namespace Engine
