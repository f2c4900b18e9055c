#pragma once
// The GL side of textures and render targets, by TextureId: plain textures (RGBA8 or coverage),
// render targets (colour texture + depth renderbuffer, or multisampled renderbuffers resolved
// into the colour texture), and the screen picture when it cannot be the window's own buffer.

#include <unordered_map>

#include "engine/render/gl/GlApi.h"

#include "engine/render/RenderBackend.h"

namespace Engine::Gl {

struct GpuTexture {
    GLuint texture = 0;
    PixelSize size;
    bool alphaOnly = false;
    // Render targets only.
    bool isTarget = false;
    GLuint framebuffer = 0;         // draws here (the multisampled one when samples > 1)
    GLuint resolveFramebuffer = 0;  // holds `texture` when multisampled
    GLuint colorBuffer = 0;         // multisampled colour
    GLuint depthBuffer = 0;
    int samples = 1;
};

class Textures {
public:
    Textures();
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    void Create(TextureId id, PixelSize size, TextureFormat format, const std::uint8_t* pixels);
    void Update(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels);
    void CreateTarget(TextureId id, const RenderTargetDesc& desc);
    void Destroy(TextureId id);
    // Null when unknown.
    const GpuTexture* Find(TextureId id) const;
    // The texture to sample for `id`; a white pixel when there is none.
    GLuint SampleOrWhite(TextureId id) const;
    // Copies a multisampled target into its colour texture (nothing for single-sampled ones).
    void Resolve(const GpuTexture& target) const;

    // The framebuffer the screen picture is drawn into: 0 (the window's) when the window has the
    // screen's size, otherwise an internal one of `screen` size.
    GLuint ScreenFramebuffer(PixelSize screen, PixelSize drawable);
    bool screenIsInternal() const { return _screen.framebuffer != 0; }
    PixelSize screenSize() const { return _screen.size; }

private:
    void Release(GpuTexture& t);
    std::unordered_map<std::uint32_t, GpuTexture> _textures;
    GLuint _white = 0;
    GpuTexture _screen;
};

}  // namespace Engine::Gl
