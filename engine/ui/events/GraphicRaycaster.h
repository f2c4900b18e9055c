#pragma once
// Lets the event system hit the graphics of the canvas on the same object (those whose nearest
// canvas it is). A canvas without one is drawn but cannot be pointed at.

#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GraphicRaycaster : public UIBehaviour {
public:
    // Graphics turned away from the viewer (mirrored by rotation) are not hit.
    bool ignoreReversedGraphics = true;
};

}  // namespace Engine
