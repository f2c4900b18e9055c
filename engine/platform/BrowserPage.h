#pragma once
// The page around the game's canvas in the browser build (defined there only): the canvas's size
// on the page and in pixels, the device's pixel ratio and whether the page is on a phone.

#include "engine/platform/PixelSize.h"

namespace Engine::BrowserPage {

// The canvas's size on the page, in CSS pixels.
PixelSize CanvasCssSize();
// The canvas's drawing buffer, in pixels.
PixelSize CanvasPixelSize();
void SetCanvasPixelSize(PixelSize size);
// Device pixels per CSS pixel.
double DevicePixelRatio();
// A phone-class screen: a coarse (touch) pointer and a screen at most 600 CSS pixels across.
bool IsHandheld();

}  // namespace Engine::BrowserPage
