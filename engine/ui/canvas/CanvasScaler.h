#pragma once
// Sets the scale factor of the root canvas on its object before each layout pass, so that the
// interface keeps its proportions on any screen. With ScaleWithScreenSize and matchWidthOrHeight
// 0 the reference width governs: a 2160-pixel-wide screen against 1080 gives 2.

#include "engine/ui/UIBehaviour.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
// How width and height ratios are combined when both differ from the reference.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;                       // ConstantPixelSize: pixels per unit
    Vector2 referenceResolution{1080.0f, 1920.0f};  // ScaleWithScreenSize: pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: width governs, 1: height, between: log blend
    float referencePixelsPerUnit = 100.0f;
    float defaultDpi = 96.0f;  // ConstantPhysicalSize: the density at scale 1

    // The factor for a screen of `screenPixels` at `dpi`; impossible settings give 1.
    float ComputeScaleFactor(Vector2 screenPixels, float dpi) const;
};

}  // namespace Engine
