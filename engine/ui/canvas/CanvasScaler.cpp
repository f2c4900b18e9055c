/*
 * Computes a canvas scale factor from the screen size or density, according to the chosen mode,
 * and returns it without applying it. Unusable inputs fall through to a factor of 1.
 */
#include "engine/ui/canvas/CanvasScaler.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    float factor = 1.0f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor;
            break;
        case ScaleMode::ConstantPhysicalSize:
            factor = dpi / defaultDpi;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // Written as a negated test so that NaN is rejected along with zero and negative
            // sizes.
            if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) break;
            float wr = screen.x / referenceResolution.x, hr = screen.y / referenceResolution.y;
            if (!(wr > 0.0f && hr > 0.0f)) break;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blend in log space so that 2x wider and 2x narrower weigh alike.
                    float t = Math::Clamp01(matchWidthOrHeight);
                    // With ratios 2 and 1 and t = 0.5, the logs 1 and 0 blend to 0.5, giving about
                    // 1.41.
                    factor = std::exp2(std::log2(wr) + (std::log2(hr) - std::log2(wr)) * t);
                    break;
                }
                case ScreenMatchMode::Expand:
                    factor = std::min(wr, hr);
                    break;
                case ScreenMatchMode::Shrink:
                    factor = std::max(wr, hr);
                    break;
            }
            break;
        }
    }
    // Catches a zero default density, which divides to infinity or NaN, and a non-positive factor.
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

}  // namespace Engine
