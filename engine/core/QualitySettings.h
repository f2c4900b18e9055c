#pragma once
// The interface reads the same quality level as the renderer: the index of the engine's current
// quality configuration (0 the cheapest: no interface animation), which the quality manager
// selects. One class, kept with the renderer; a second definition of the same name would be two
// levels that never meet (and, across libraries, whichever the linker keeps).

#include "engine/render/QualitySettings.h"
