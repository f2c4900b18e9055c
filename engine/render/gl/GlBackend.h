#pragma once
// The OpenGL backend (3.3 core; only what OpenGL ES 3.0 / WebGL2 also has): instanced meshes
// with half-Lambert light and fog, instanced particle quads, ribbons, render targets with
// multisample resolve, blits, the interface list, PNG capture of the screen picture.
// Frame: passes and blits in order -> interface -> (capture) -> present: the screen picture is
// copied to the window when their sizes differ, the overlay is drawn, the buffers swap.
// Off-screen the swap is no frame boundary for the driver: nothing holds the loop back, and the
// per-frame stream buffers (re-specified each frame) pile up behind commands not yet run. There
// the backend waits for the previous frame's commands before going on, as a swap chain would.

#include <cstdint>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace Engine {

class Window;
namespace Gl {
struct Device;
}

class GlBackend final : public RenderBackend {
public:
    // Null (logged) when the window's context is not OpenGL 3.3 or the shaders do not build.
    static std::unique_ptr<RenderBackend> Create(Window& window);
    ~GlBackend() override;

    const char* name() const override { return "OpenGL"; }
    bool headless() const override { return false; }
    void CreateTexture(TextureId id, PixelSize size, TextureFormat format, const std::uint8_t* pixels) override;
    void UpdateTexture(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels) override;
    void CreateRenderTarget(TextureId id, const RenderTargetDesc& desc) override;
    void DestroyTexture(TextureId id) override;
    void Draw(const RenderFrameData& frame) override;
    bool Capture(const std::string& path) override;
    bool CaptureTexture(TextureId texture, const std::string& path) override;
    void Present(const std::function<void()>& overlay) override;
    void Finish() override;
    bool WarmUp(ShaderProgram family) override;

private:
    explicit GlBackend(Window& window);
    bool Init();

    Window& _window;
    std::unique_ptr<Gl::Device> _device;
    // Reads `size` pixels of `framebuffer` and writes them to `path` as an opaque PNG.
    bool WritePng(unsigned framebuffer, PixelSize size, const std::string& path);
    void* _previousFrame = nullptr;  // off-screen: the fence (GLsync) after the last frame
};

}  // namespace Engine
