/*
 * Answers the static Screen calls from one ScreenState, looked up through the service on each call
 * instead of being cached here. Setters replace bad densities and refuse bad sizes, but a safe
 * area is stored as given. It is clipped only when read, so it follows later changes of
 * resolution.
 */
#include "engine/platform/Screen.h"

#include <string>

#include "engine/core/Debug.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
ScreenState& State() {
    return Service<ScreenState>();
}

Rect FullScreen(const ScreenState& s) {
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Using x0 and y0 as lower bounds keeps the size from going negative. On a 1080 wide screen,
// 1000..1200 becomes 1000..1080, and 1200..1300 becomes an empty strip at 1080.
Rect Clip(Rect area, const ScreenState& s) {
    float x0 = std::clamp(area.xMin(), 0.0f, static_cast<float>(s.width));
    float y0 = std::clamp(area.yMin(), 0.0f, static_cast<float>(s.height));
    float x1 = std::clamp(area.xMax(), x0, static_cast<float>(s.width));
    float y1 = std::clamp(area.yMax(), y0, static_cast<float>(s.height));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

bool Screen::handheld() {
    return State().handheld;
}

void Screen::SetHandheld(bool handheld) {
    State().handheld = handheld;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    return s.hasSafeArea ? Clip(s.safeArea, s) : FullScreen(s);
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        // A minimised window reports 0: keep the last real size.
        Debug::LogError("Screen size must be at least 1x1 pixels, got " + std::to_string(width) + "x" +
                        std::to_string(height));
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
}

void Screen::SetDpi(float dotsPerInch) {
    // NaN fails the comparison as well and becomes 160.
    State().dpi = dotsPerInch > 0.0f ? dotsPerInch : 160.0f;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& s = State();
    s.safeArea = area;
    s.hasSafeArea = true;
}

void Screen::ResetSafeArea() {
    // The old rectangle stays stored but is not read until SetSafeArea replaces it.
    State().hasSafeArea = false;
}

}  // namespace Engine
