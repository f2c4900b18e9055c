#pragma once
// The layers of the demo scene: the roofs the crowd walks on, the catch plane below them, and the
// limbs of the figures (what a tap is tested against). Names are process-wide, like every layer's.

#include "engine/core/LayerMask.h"

namespace Rooftop::Demo {

constexpr int kRoofLayer = 8;
constexpr int kCatchPlaneLayer = 9;
constexpr int kFigureLayer = 10;

inline void NameDemoLayers() {
    Engine::LayerMask::SetLayerName(kRoofLayer, "Roof");
    Engine::LayerMask::SetLayerName(kCatchPlaneLayer, "CatchPlane");
    Engine::LayerMask::SetLayerName(kFigureLayer, "Figure");
}

}  // namespace Rooftop::Demo
