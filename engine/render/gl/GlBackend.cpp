#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextures.h"

namespace Engine {
namespace {

using Gl::Program;

// Locations every scene program has.
struct SceneUniforms {
    GLint viewProjection, cameraPosition, fogColor, fogParams, mainTex, additive;
    void Find(const Program& p) {
        viewProjection = p.Uniform("u_viewProjection");
        cameraPosition = p.Uniform("u_cameraPosition");
        fogColor = p.Uniform("u_fogColor");
        fogParams = p.Uniform("u_fogParams");
        mainTex = p.Uniform("u_mainTex");
        additive = p.Uniform("u_additive");
    }
};

// A variant of the mesh program with its lighting locations.
struct MeshProgram {
    Program program;
    SceneUniforms u{};
    GLint towardsLight = -1, lightColor = -1, ambient = -1;
    bool Build(Gl::GlslDialect dialect, bool textured) {
        if (!program.Build(textured ? "mesh (textured)" : "mesh", Gl::Sources::kMeshVertex,
                           Gl::Sources::kMeshFragment, dialect, textured ? "#define TEXTURED\n" : "")) {
            return false;
        }
        u.Find(program);
        towardsLight = program.Uniform("u_towardsLight");
        lightColor = program.Uniform("u_lightColor");
        ambient = program.Uniform("u_ambient");
        return true;
    }
};

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Uploads a whole array into a stream buffer (re-specified each frame).
template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(std::max<std::size_t>(1, data.size()) * sizeof(T)),
                 data.empty() ? nullptr : data.data(), GL_STREAM_DRAW);
}

void VertexAttrib(GLuint index, GLint size, GLenum type, GLboolean normalised, std::size_t stride,
                  std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalised, static_cast<GLsizei>(stride), Offset(offset));
}

}  // namespace

struct GlBackend::State {
    MeshProgram mesh, texturedMesh;
    Program particle, strip, ui, blit, sky;
    SceneUniforms particleU{}, stripU{};
    GLint cameraRight = -1, cameraUp = -1, softSpot = -1;
    GLint uiScreenSize = -1, uiAlphaOnly = -1, uiDesaturate = -1;
    GLint skyTop = -1, skyHorizon = -1;
    GLuint meshVao = 0, particleVao = 0, stripVao = 0, uiVao = 0, emptyVao = 0;
    GLuint meshInstances = 0, particleQuad = 0, particleInstances = 0, stripVertices = 0, stripIndices = 0,
           uiVertices = 0, uiIndices = 0;
    Gl::Textures textures;
    Gl::MeshCache meshes;
    GLuint screenFramebuffer = 0;
    PixelSize screen;
    std::int64_t frame = 0;
    std::vector<std::uint8_t> readback;

    ~State() {
        GLuint vaos[] = {meshVao, particleVao, stripVao, uiVao, emptyVao};
        glDeleteVertexArrays(5, vaos);
        GLuint buffers[] = {meshInstances, particleQuad, particleInstances, stripVertices,
                            stripIndices,  uiVertices,   uiIndices};
        glDeleteBuffers(7, buffers);
    }

    void SetScene(const SceneUniforms& u, const CameraPass& pass) const {
        Matrix4x4 vp = pass.projection * pass.view;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &vp[0][0]);
        glUniform3fv(u.cameraPosition, 1, &pass.position[0]);
        glUniform4f(u.fogColor, pass.fog.color.x, pass.fog.color.y, pass.fog.color.z,
                    pass.fog.enabled ? 1.0f : 0.0f);
        float mode = pass.fog.mode == FogMode::Linear        ? 0.0f
                     : pass.fog.mode == FogMode::Exponential ? 1.0f
                                                             : 2.0f;
        glUniform4f(u.fogParams, mode, pass.fog.start, pass.fog.end, pass.fog.density);
    }

    void BindTexture(TextureId id) const {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.SampleOrWhite(id));
    }

    void Clear(const CameraPass& pass) {
        switch (pass.clear) {
            case CameraClearFlags::Skybox:
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(pass);
                break;
            case CameraClearFlags::SolidColor:
                glDepthMask(GL_TRUE);
                glClearColor(pass.clearColor.x, pass.clearColor.y, pass.clearColor.z, pass.clearColor.w);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth:
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
    }

    // The sky gradient over the whole viewport, before anything else: on a software rasteriser a
    // plain write is cheaper than drawing it behind the scene with a depth test.
    void DrawSky(const CameraPass& pass) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        sky.Use();
        glUniform3fv(skyTop, 1, &pass.skyTop[0]);
        glUniform3fv(skyHorizon, 1, &pass.skyHorizon[0]);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void UseMeshProgram(const MeshProgram& p, const CameraPass& pass) const {
        p.program.Use();
        SetScene(p.u, pass);
        glUniform3fv(p.towardsLight, 1, &pass.lighting.towardsLight[0]);
        glUniform3fv(p.lightColor, 1, &pass.lighting.lightColor[0]);
        glUniform3fv(p.ambient, 1, &pass.lighting.ambient[0]);
    }

    void DrawMeshes(const RenderFrameData& f, const CameraPass& pass, Range batches) {
        if (batches.size() == 0) return;
        glBindVertexArray(meshVao);
        glEnable(GL_CULL_FACE);
        const Mesh* bound = nullptr;
        const MeshProgram* current = nullptr;
        for (std::uint32_t i = batches.begin; i < batches.end; ++i) {
            const MeshBatch& b = f.meshBatches[i];
            const MeshProgram& wanted = b.texture ? texturedMesh : mesh;
            if (&wanted != current) {
                UseMeshProgram(wanted, pass);
                current = &wanted;
            }
            SetBlend(b.blend);
            BindTexture(b.texture);
            if (b.mesh != bound) {
                const Gl::GpuMesh& gpu = meshes.Get(*b.mesh, frame);
                glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
                VertexAttrib(0, 3, GL_FLOAT, GL_FALSE, Gl::MeshCache::kStride, 0);
                VertexAttrib(1, 3, GL_FLOAT, GL_FALSE, Gl::MeshCache::kStride, 3 * sizeof(float));
                VertexAttrib(2, 2, GL_FLOAT, GL_FALSE, Gl::MeshCache::kStride, 6 * sizeof(float));
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
                bound = b.mesh;
            }
            glBindBuffer(GL_ARRAY_BUFFER, meshInstances);
            const std::size_t base = b.instances.begin * sizeof(MeshInstance);
            for (GLuint c = 0; c < 4; ++c) {
                VertexAttrib(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), base + c * sizeof(Vector4));
            }
            VertexAttrib(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         base + offsetof(MeshInstance, color));
            VertexAttrib(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                         base + offsetof(MeshInstance, params));
            const SubMesh& part = b.mesh->subMeshes()[b.subMesh];
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                                    Offset(part.indexStart * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(b.instances.size()));
        }
    }

    void DrawParticles(const RenderFrameData& f, const CameraPass& pass) {
        if (pass.particles.size() == 0) return;
        particle.Use();
        SetScene(particleU, pass);
        glUniform3fv(cameraRight, 1, &pass.right[0]);
        glUniform3fv(cameraUp, 1, &pass.up[0]);
        glBindVertexArray(particleVao);
        glDisable(GL_CULL_FACE);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
        for (std::uint32_t i = pass.particles.begin; i < pass.particles.end; ++i) {
            const ParticleBatch& b = f.particleBatches[i];
            SetBlend(b.blend);
            BindTexture(b.texture);
            glUniform1f(softSpot, b.texture ? 0.0f : 1.0f);
            glUniform1f(particleU.additive, b.blend == BlendMode::Additive ? 1.0f : 0.0f);
            const std::size_t base = b.instances.begin * sizeof(ParticleInstance);
            VertexAttrib(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), base);
            VertexAttrib(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                         base + offsetof(ParticleInstance, color));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.instances.size()));
        }
    }

    void DrawStrips(const RenderFrameData& f, const CameraPass& pass) {
        if (pass.strips.size() == 0) return;
        strip.Use();
        SetScene(stripU, pass);
        glBindVertexArray(stripVao);
        glDisable(GL_CULL_FACE);
        for (std::uint32_t i = pass.strips.begin; i < pass.strips.end; ++i) {
            const StripBatch& b = f.stripBatches[i];
            SetBlend(b.blend);
            BindTexture(b.texture);
            glUniform1f(stripU.additive, b.blend == BlendMode::Additive ? 1.0f : 0.0f);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                           Offset(b.indices.begin * sizeof(std::uint32_t)));
        }
    }

    // Binds where a pass or blit draws; false when the target is unknown.
    bool BindTarget(TextureId target, const Gl::GpuTexture** rt, PixelSize& size) {
        *rt = nullptr;
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
            size = screen;
            return true;
        }
        const Gl::GpuTexture* t = textures.Find(target);
        if (!t || !t->isTarget) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        size = t->size;
        *rt = t;
        return true;
    }

    void DrawPass(const RenderFrameData& f, const CameraPass& pass) {
        const Gl::GpuTexture* rt = nullptr;
        PixelSize size;
        if (!BindTarget(pass.target, &rt, size)) return;
        const GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
        const GLsizei w = static_cast<GLsizei>(pass.viewport.width),
                      h = static_cast<GLsizei>(pass.viewport.height);
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        Clear(pass);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawMeshes(f, pass, pass.opaque);
        DrawMeshes(f, pass, pass.transparent);
        DrawParticles(f, pass);
        DrawStrips(f, pass);
        glDepthMask(GL_TRUE);
        if (rt) textures.Resolve(*rt);
    }

    void DrawBlit(const BlitCommand& b) {
        const Gl::GpuTexture* rt = nullptr;
        PixelSize size;
        if (!BindTarget(b.destination, &rt, size)) return;
        glViewport(0, 0, size.width, size.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        blit.Use();
        BindTexture(b.source);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (rt) textures.Resolve(*rt);
    }

    void DrawUi(const UiDrawList& list) {
        if (list.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
        glViewport(0, 0, screen.width, screen.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Alpha);
        ui.Use();
        glUniform2f(uiScreenSize, static_cast<float>(screen.width), static_cast<float>(screen.height));
        glBindVertexArray(uiVao);
        Upload(GL_ARRAY_BUFFER, uiVertices, list.vertices());
        Upload(GL_ELEMENT_ARRAY_BUFFER, uiIndices, list.indices());
        for (const UiDrawCommand& c : list.commands()) {
            if (c.indexCount == 0) continue;
            if (c.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y),
                          static_cast<GLsizei>(c.clip.width), static_cast<GLsizei>(c.clip.height));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            const Gl::GpuTexture* t = c.texture ? textures.Find(c.texture) : nullptr;
            BindTexture(c.texture);
            glUniform1f(uiAlphaOnly, t && t->alphaOnly ? 1.0f : 0.0f);
            glUniform1f(uiDesaturate, c.desaturate);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           Offset(c.indexStart * sizeof(std::uint32_t)));
        }
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
    }
};

// ---- creation ------------------------------------------------------------------------------

GlBackend::GlBackend(Window& window) : _window(window) {}

GlBackend::~GlBackend() = default;

std::unique_ptr<RenderBackend> GlBackend::Create(Window& window) {
    std::unique_ptr<GlBackend> backend(new GlBackend(window));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlBackend::Init() {
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        Debug::LogError("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                        " is too old: the renderer needs 3.3 core (or ES 3.0)");
        return false;
    }
    auto s = std::make_unique<State>();
    const Gl::GlslDialect dialect = desktop ? Gl::GlslDialect::Core330 : Gl::GlslDialect::Es300;
    namespace src = Gl::Sources;
    if (!s->mesh.Build(dialect, false) || !s->texturedMesh.Build(dialect, true) ||
        !s->particle.Build("particle", src::kParticleVertex, src::kParticleFragment, dialect) ||
        !s->strip.Build("strip", src::kStripVertex, src::kStripFragment, dialect) ||
        !s->ui.Build("ui", src::kUiVertex, src::kUiFragment, dialect) ||
        !s->blit.Build("blit", src::kFullScreenVertex, src::kBlitFragment, dialect) ||
        !s->sky.Build("sky", src::kSkyVertex, src::kSkyFragment, dialect)) {
        return false;
    }
    s->particleU.Find(s->particle);
    s->stripU.Find(s->strip);
    s->cameraRight = s->particle.Uniform("u_cameraRight");
    s->cameraUp = s->particle.Uniform("u_cameraUp");
    s->softSpot = s->particle.Uniform("u_softSpot");
    s->uiScreenSize = s->ui.Uniform("u_screenSize");
    s->uiAlphaOnly = s->ui.Uniform("u_alphaOnly");
    s->uiDesaturate = s->ui.Uniform("u_desaturate");
    s->skyTop = s->sky.Uniform("u_skyTop");
    s->skyHorizon = s->sky.Uniform("u_skyHorizon");
    // Every sampler reads texture unit 0.
    for (const Program* p : {&s->texturedMesh.program, &s->particle, &s->strip, &s->ui, &s->blit}) {
        p->Use();
        for (const char* name : {"u_mainTex", "u_texture", "u_source"}) {
            if (GLint at = p->Uniform(name); at >= 0) glUniform1i(at, 0);
        }
    }

    for (GLuint* vao : {&s->meshVao, &s->particleVao, &s->stripVao, &s->uiVao, &s->emptyVao})
        glGenVertexArrays(1, vao);
    for (GLuint* buffer : {&s->meshInstances, &s->particleQuad, &s->particleInstances, &s->stripVertices,
                           &s->stripIndices, &s->uiVertices, &s->uiIndices}) {
        glGenBuffers(1, buffer);
    }

    glBindVertexArray(s->meshVao);
    for (GLuint a = 3; a <= 8; ++a) glVertexAttribDivisor(a, 1);

    glBindVertexArray(s->particleVao);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, s->particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    VertexAttrib(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), 0);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    glBindVertexArray(s->stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->stripVertices);
    VertexAttrib(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, position));
    VertexAttrib(1, 2, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, uv));
    VertexAttrib(2, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->stripIndices);

    glBindVertexArray(s->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->uiVertices);
    VertexAttrib(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, position));
    VertexAttrib(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, uv));
    VertexAttrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->uiIndices);
    glBindVertexArray(0);

    _s = std::move(s);
    Debug::Log(std::string("Renderer: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// ---- textures ------------------------------------------------------------------------------

void GlBackend::CreateTexture(TextureId id, PixelSize size, TextureFormat format,
                              const std::uint8_t* pixels) {
    _s->textures.Create(id, size, format, pixels);
}

void GlBackend::UpdateTexture(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels) {
    _s->textures.Update(id, x, y, size, pixels);
}

void GlBackend::CreateRenderTarget(TextureId id, const RenderTargetDesc& desc) {
    _s->textures.CreateTarget(id, desc);
}

void GlBackend::DestroyTexture(TextureId id) {
    _s->textures.Destroy(id);
}

// ---- frame ---------------------------------------------------------------------------------

void GlBackend::Draw(const RenderFrameData& frame) {
    State& s = *_s;
    ++s.frame;
    s.screen = frame.screen;
    s.screenFramebuffer = s.textures.ScreenFramebuffer(frame.screen, _window.drawableSize());

    Upload(GL_ARRAY_BUFFER, s.meshInstances, frame.meshInstances);
    Upload(GL_ARRAY_BUFFER, s.particleInstances, frame.particleInstances);
    glBindVertexArray(s.stripVao);
    Upload(GL_ARRAY_BUFFER, s.stripVertices, frame.stripVertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, s.stripIndices, frame.stripIndices);

    for (const FrameCommand& c : frame.commands) {
        if (c.kind == FrameCommand::Kind::Camera) {
            s.DrawPass(frame, frame.passes[c.index]);
        } else {
            s.DrawBlit(frame.blits[c.index]);
        }
    }
    if (frame.ui) s.DrawUi(*frame.ui);
    glBindVertexArray(0);
    if (s.frame % 120 == 0) s.meshes.Trim(s.frame, 240);
}

bool GlBackend::Capture(const std::string& path) {
    State& s = *_s;
    const int w = s.screen.width, h = s.screen.height;
    if (w <= 0 || h <= 0) {
        Debug::LogError("Screen capture to " + path + ": nothing has been drawn yet");
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screenFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    s.readback.resize(row * static_cast<std::size_t>(h));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, s.readback.data());
    // GL rows start at the bottom; PNG rows at the top. The picture is opaque.
    std::vector<std::uint8_t> image(s.readback.size());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from = s.readback.data() + static_cast<std::size_t>(h - 1 - y) * row;
        std::uint8_t* to = image.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t i = 0; i < row; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    if (stbi_write_png(path.c_str(), w, h, 4, image.data(), static_cast<int>(row)) == 0) {
        Debug::LogError("Screen capture: cannot write " + path);
        return false;
    }
    return true;
}

void GlBackend::Present(const std::function<void()>& overlay) {
    State& s = *_s;
    const PixelSize drawable = _window.drawableSize();
    if (s.textures.screenIsInternal()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screenFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.screen.width, s.screen.height, 0, 0, drawable.width, drawable.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    if (overlay) overlay();
    _window.SwapBuffers();
}

void GlBackend::Finish() {
    glFinish();
}

}  // namespace Engine
