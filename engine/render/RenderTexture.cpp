/*
 * Keeps the size, depth and sample settings of an off-screen picture and ties them to a texture id
 * made by the renderer. The constructor and setters clamp their values, so the renderer only reads
 * usable ones. While an id is held the setters refuse, because the backend's target was made from
 * the old values. Create stores the id; Release clears it and so unlocks the setters.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Rounds down to a listed count: 6 gives 4, and 0 or a negative number gives 1.
int ValidSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 1;
}

// Rounds down as well: 20 gives 16, and anything below 16 gives 0.
int ValidDepth(int bits) {
    return bits >= 24 ? 24 : bits >= 16 ? 16 : 0;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _depthBits(ValidDepth(depthBits)),
      _samples(ValidSamples(antiAliasing)) {
    if (width < 1 || height < 1) {
        Debug::LogWarning("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                          " raised to at least 1x1");
    }
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::RefuseWhileCreated(const char* what) const {
    if (!IsCreated()) return false;
    Debug::LogError("RenderTexture '" + _name + "': cannot change " + what + " while created; Release() first");
    return true;
}

bool RenderTexture::SetSize(int width, int height) {
    if (RefuseWhileCreated("the size")) return false;
    _width = std::max(1, width);
    _height = std::max(1, height);
    return true;
}

bool RenderTexture::SetAntiAliasing(int samples) {
    if (RefuseWhileCreated("the sample count")) return false;
    _samples = ValidSamples(samples);
    return true;
}

bool RenderTexture::SetDepth(int depthBits) {
    if (RefuseWhileCreated("the depth buffer")) return false;
    _depthBits = ValidDepth(depthBits);
    return true;
}

bool RenderTexture::SetFilterMode(TextureFilter filter) {
    if (RefuseWhileCreated("the filter")) return false;
    _filter = filter;
    return true;
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (!Runtime::HasCurrent()) {
        Debug::LogError("RenderTexture '" + _name + "': no engine running to create it in");
        return false;
    }
    _texture = Service<Renderer>().CreateRenderTarget(*this);
    return IsCreated();
}

void RenderTexture::Release() {
    if (!IsCreated()) return;
    // A texture made under an earlier Runtime died with that renderer; ids are never reused.
    if (Renderer* renderer = FindService<Renderer>()) renderer->DestroyTexture(_texture);
    // Cleared even when no renderer was found, so IsCreated() turns false in that case too.
    _texture = {};
}

// Integer division drops the remainder: 1081 at 2 gives 540. A factor below 1 counts as 1, which
// also rules out dividing by zero.
PixelSize RenderTexture::DownsampledSize(int width, int height, int factor) {
    factor = std::max(1, factor);
    return {std::max(1, width / factor), std::max(1, height / factor)};
}

}  // namespace Engine
