#pragma once
// What draws a frame: the null backend (headless; draws nothing) or OpenGL on a window. The
// renderer validates every call first, so a backend may trust ids and sizes it is given.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

struct RenderTargetDesc {
    PixelSize size;
    int depthBits = 24;  // 0, 16 or 24
    int samples = 1;     // 1, 2, 4 or 8
    TextureFilter filter = TextureFilter::Bilinear;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // True when nothing is drawn (no picture to capture).
    virtual bool headless() const = 0;

    // `pixels` may be null (contents undefined until updated).
    virtual void CreateTexture(TextureId id, PixelSize size, TextureFormat format, const std::uint8_t* pixels) = 0;
    virtual void UpdateTexture(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels) = 0;
    virtual void CreateRenderTarget(TextureId id, const RenderTargetDesc& desc) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // Draws the frame into the screen picture (not yet shown).
    virtual void Draw(const RenderFrameData& frame) = 0;
    // Writes the screen picture just drawn to a PNG file; false (logged) on failure.
    virtual bool Capture(const std::string& path) = 0;
    // Writes the picture of a render target (as last drawn) to a PNG file; false (logged) on failure.
    virtual bool CaptureTexture(TextureId texture, const std::string& path) = 0;
    // Shows the picture; `overlay` draws on top of the window (debug tools) first.
    virtual void Present(const std::function<void()>& overlay) = 0;
    // Prepares the programs of a shader family ahead of its first real draw, so that the driver's
    // late compilation does not stall a frame in play; false when nothing could be prepared.
    virtual bool WarmUp(ShaderProgram family) = 0;
    // Waits until the GPU has finished everything issued (benchmarks).
    virtual void Finish() {}
};

}  // namespace Engine
