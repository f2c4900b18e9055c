/*
 * Answers questions about the web page the engine runs in and sets the canvas's drawing-buffer
 * size. The CSS size is what the page lays out, the pixel size is what is drawn; both are reported
 * as at least 1 x 1, so callers can divide by them.
 */
#include "engine/platform/BrowserPage.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace Engine::BrowserPage {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kHandheldMaxCssWidth = 600;  // phones are narrower than this on their short side

}  // namespace

PixelSize CanvasCssSize() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

PixelSize CanvasPixelSize() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

void SetCanvasPixelSize(PixelSize size) {
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
}

double DevicePixelRatio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    // A ratio of zero or less becomes 1, so scaling by the result cannot collapse a size.
    return ratio > 0.0 ? ratio : 1.0;
}

// Needs both a coarse pointer and a short side of at most 600: a 390 x 844 touch screen passes,
// 768 x 1024 does not.
bool IsHandheld() {
    // clang-format off
    return EM_ASM_INT({
        const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
        return coarse && Math.min(screen.width, screen.height) <= $0 ? 1 : 0;
    }, kHandheldMaxCssWidth) != 0;
    // clang-format on
}

}  // namespace Engine::BrowserPage
