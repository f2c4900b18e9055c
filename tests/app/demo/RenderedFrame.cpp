/*
 * Returns the renderer service's own statistics by reference, without a copy.
 */
#include "RenderedFrame.h"

#include "engine/render/Renderer.h"

namespace Rooftop::Demo::Testing {

const Engine::RenderStats& LastFrameStats() {
    return Engine::Service<Engine::Renderer>().stats();
}

}  // namespace Rooftop::Demo::Testing
