#pragma once
// What the null renderer counted in the last frame, for the demo's tests. Kept apart from the
// interface headers: engine/render/UiDrawList.h and engine/ui/UiMesh.h both define
// Engine::UiVertex, so one source file cannot include both.

#include "engine/render/RenderFrame.h"

namespace Rooftop::Demo::Testing {

const Engine::RenderStats& LastFrameStats();

}  // namespace Rooftop::Demo::Testing
