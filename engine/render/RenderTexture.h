#pragma once
// An off-screen picture a camera can draw into: colour (8 bits a channel with alpha), an optional
// depth buffer, and optional multisampling resolved after each draw. Created in the render backend
// on Create() (or when a camera first draws into it) and freed on Release() or destruction.
// Size and sampling can change only while it is not created.

#include <string>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture {
public:
    // Width and height in pixels (at least 1); depthBits 0, 16 or 24; antiAliasing 1, 2, 4 or 8
    // samples (other values are rounded down to one of those).
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depthBits; }
    int antiAliasing() const { return _samples; }
    TextureFilter filterMode() const { return _filter; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Refused (false, logged) while created.
    bool SetSize(int width, int height);
    bool SetAntiAliasing(int samples);
    bool SetDepth(int depthBits);
    bool SetFilterMode(TextureFilter filter);

    // Allocates the texture in the running renderer; true when it exists afterwards.
    bool Create();
    void Release();
    bool IsCreated() const { return static_cast<bool>(_texture); }
    // The colour texture (for sampling, blits and interface images); empty until created.
    TextureId colorTexture() const { return _texture; }

    // A screen size divided by a downsampling factor (1 native, 2 half, 4 quarter), each side at
    // least 1 pixel: 1080x1920 at 2 is 540x960.
    static PixelSize DownsampledSize(int width, int height, int factor);

private:
    friend class Renderer;  // re-creates a texture whose renderer has gone
    bool RefuseWhileCreated(const char* what) const;

    int _width, _height, _depthBits, _samples;
    TextureFilter _filter = TextureFilter::Bilinear;
    std::string _name = "RenderTexture";
    TextureId _texture;
};

}  // namespace Engine
