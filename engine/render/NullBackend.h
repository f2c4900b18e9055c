#pragma once
// The headless backend: keeps no pixels and draws nothing; the renderer still builds and counts
// every frame, so tests and benchmarks see the same batches a window would draw.

#include <unordered_set>

#include "engine/render/RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool headless() const override { return true; }
    void CreateTexture(TextureId id, PixelSize, TextureFormat, const std::uint8_t*) override {
        _textures.insert(id.value);
    }
    void UpdateTexture(TextureId, int, int, PixelSize, const std::uint8_t*) override {}
    void CreateRenderTarget(TextureId id, const RenderTargetDesc&) override { _textures.insert(id.value); }
    void DestroyTexture(TextureId id) override { _textures.erase(id.value); }
    void Draw(const RenderFrameData&) override {}
    bool Capture(const std::string& path) override;
    bool CaptureTexture(TextureId, const std::string& path) override;
    void Present(const std::function<void()>&) override {}
    bool WarmUp(ShaderProgram) override { return false; }  // no programs to prepare

    std::size_t textureCount() const { return _textures.size(); }

private:
    std::unordered_set<std::uint32_t> _textures;
};

}  // namespace Engine
