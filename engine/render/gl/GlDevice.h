#pragma once
// The GL objects of the renderer - programs, vertex layouts, stream buffers, textures, meshes -
// and the drawing of a camera pass, a blit and the interface list. Internal to the GL backend,
// so its parts are open to it; everything is made in Build() and freed with the device.

#include <cstdint>
#include <vector>

#include "engine/render/gl/GlApi.h"

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace Engine {
class UiDrawList;
}

namespace Engine::Gl {

// Locations every scene program has.
struct SceneUniforms {
    GLint viewProjection = -1, cameraPosition = -1, fogColor = -1, fogParams = -1, mainTex = -1, additive = -1;
    void Find(const Program& p);
};

// A variant of the mesh program with its lighting locations.
struct MeshProgram {
    Program program;
    SceneUniforms u;
    GLint towardsLight = -1, lightColor = -1, ambient = -1;
    bool Build(GlslDialect dialect, bool textured);
};

// A variant of the image-effect program with its locations. The glow is a variant of its own:
// a software rasteriser runs both sides of a branch, so a switched-off glow would still cost its
// texture reads on every level.
struct EffectProgram {
    Program program;
    GLint saturation = -1, contrast = -1, vignette = -1, tint = -1, glow = -1;
    bool Build(GlslDialect dialect, bool glowing);
};

struct Device {
    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // False (logged) when a shader does not build.
    bool Build(GlslDialect dialect);
    // Uploads the frame's instances, particles and ribbons and picks the screen framebuffer.
    void BeginFrame(const RenderFrameData& frame, PixelSize drawable);
    void DrawPass(const RenderFrameData& f, const CameraPass& pass);
    void DrawBlit(const BlitCommand& b);
    void DrawUi(const UiDrawList& list);
    // One draw with each program of the family that covers no pixel (an empty scissor): the
    // driver finishes the programs for the current state without touching the picture.
    void WarmUp(ShaderProgram family);
    void EndFrame();

    MeshProgram mesh, texturedMesh;
    Program particle, strip, ui, blit, sky;
    EffectProgram imageEffect, glowingImageEffect;
    SceneUniforms particleU, stripU;
    GLint cameraRight = -1, cameraUp = -1, softSpot = -1;
    GLint uiScreenSize = -1, uiAlphaOnly = -1, uiDesaturate = -1;
    GLint skyTop = -1, skyHorizon = -1;
    GLuint meshVao = 0, particleVao = 0, stripVao = 0, uiVao = 0, emptyVao = 0;
    GLuint meshInstances = 0, particleQuad = 0, particleInstances = 0, stripVertices = 0, stripIndices = 0,
           uiVertices = 0, uiIndices = 0;
    Textures textures;
    MeshCache meshes;
    GLuint screenFramebuffer = 0;  // where the screen picture is drawn (see Textures)
    PixelSize screen;
    std::int64_t frame = 0;

private:
    void SetScene(const SceneUniforms& u, const CameraPass& pass) const;
    void BindTexture(TextureId id) const;
    void Clear(const CameraPass& pass);
    // The sky gradient over the whole viewport, before anything else: on a software rasteriser a
    // plain write is cheaper than drawing it behind the scene with a depth test.
    void DrawSky(const CameraPass& pass);
    void UseMeshProgram(const MeshProgram& p, const CameraPass& pass) const;
    void DrawMeshes(const RenderFrameData& f, const CameraPass& pass, Range batches);
    void DrawParticles(const RenderFrameData& f, const CameraPass& pass);
    void DrawStrips(const RenderFrameData& f, const CameraPass& pass);
    // Binds where a pass or blit draws; false when the target is unknown.
    bool BindTarget(TextureId target, const GpuTexture** rt, PixelSize& size);
};

}  // namespace Engine::Gl
