/*
 * Keeps size, density and safe area in one State of the current runtime, which the functions here
 * read or write. The size and density setters leave it untouched when they refuse a value. Set the
 * size before the safe area: SetSize resets the area, and SetSafeArea clips to the size.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
UiScreen::State& CurrentState() { return Runtime::Current().Service<UiScreen::State>(); }
}  // namespace

int UiScreen::width() { return CurrentState().width; }
int UiScreen::height() { return CurrentState().height; }
float UiScreen::dpi() { return CurrentState().dpi; }
Rect UiScreen::safeArea() { return CurrentState().safeArea; }

void UiScreen::SetSize(int widthPixels, int heightPixels) {
    if (widthPixels < 1 || heightPixels < 1) {
        Debug::LogError("UiScreen::SetSize: refused " + std::to_string(widthPixels) + "x" +
                        std::to_string(heightPixels) + " pixels");
        return;
    }
    State& s = CurrentState();
    s.width = widthPixels;
    s.height = heightPixels;
    s.safeArea = Rect{0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
}

void UiScreen::SetDpi(float dpi) {
    // Negated so that NaN, for which every ordering comparison is false, is refused too.
    if (!(dpi > 0.0f)) {
        Debug::LogError("UiScreen::SetDpi: refused a density of " + std::to_string(dpi));
        return;
    }
    CurrentState().dpi = dpi;
}

void UiScreen::SetSafeArea(Rect pixels) {
    State& s = CurrentState();
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    float x0 = std::clamp(pixels.x, 0.0f, w), y0 = std::clamp(pixels.y, 0.0f, h);
    // Clamped upwards from x0 and y0, so the size cannot turn negative: on a 1080 pixel wide
    // screen, x from 1000 to 1200 gives width 80.
    float x1 = std::clamp(pixels.xMax(), x0, w), y1 = std::clamp(pixels.yMax(), y0, h);
    s.safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
