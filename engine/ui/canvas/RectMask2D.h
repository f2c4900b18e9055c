#pragma once
// Clips the graphics beneath it to its own rectangle (its screen-aligned bounds), for drawing
// and for pointer hits. Nested masks clip to their intersection.

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectMask2D : public UIBehaviour {};

}  // namespace Engine
