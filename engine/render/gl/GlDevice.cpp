/*
 * Owns the GL programs, vertex arrays and stream buffers, and turns one frame's prepared batches
 * into GL calls. Build must succeed first; then BeginFrame uploads the frame's instance and ribbon
 * arrays and chooses the screen framebuffer, the draws follow, and EndFrame drops meshes that have
 * gone unused. DrawPass binds a target, clears it and draws meshes, particles and strips by ranges
 * into those arrays, while DrawUi uploads its own list and DrawBlit needs only a triangle without
 * buffers. The draws share GL's global state, so they set the depth, cull and blend modes they
 * rely on and leave scissoring off for the next one.
 */
#include "engine/render/gl/GlDevice.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlShaderSources.h"

namespace Engine::Gl {
namespace {
// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer, so the
// number is passed as a pointer and never dereferenced.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Blending and depth writes change together: blended surfaces are still tested against the depth
// buffer but do not write it, so they cannot hide what is drawn after them. A caller that ends on
// a blended mode has to turn the depth mask back on, because glClear obeys it too.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (mode == BlendMode::Additive) {
        // Adds source colour times source alpha and keeps the destination alpha as it was: a
        // source of 0.8 at alpha 0.5 adds 0.4.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has factors of its own, so coverage builds up properly in a target: alpha 0.5 over
        // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Uploads a whole array into a stream buffer (re-specified each frame).
template <class T>
void Upload(GLenum target, GLuint buffer, const std::vector<T>& data) {
    // The buffer stays bound to the target afterwards. For GL_ELEMENT_ARRAY_BUFFER that binding
    // belongs to the current vertex array, so the matching one must be bound before the call.
    glBindBuffer(target, buffer);
    // An empty array still gets room for one element, with no data copied, so the store is never
    // zero bytes long.
    glBufferData(target, static_cast<GLsizeiptr>(std::max<std::size_t>(1, data.size()) * sizeof(T)),
                 data.empty() ? nullptr : data.data(), GL_STREAM_DRAW);
}

void VertexAttrib(GLuint index, GLint size, GLenum type, GLboolean normalised, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // GL records the buffer bound to GL_ARRAY_BUFFER at this moment along with the layout, so the
    // caller binds the source buffer first and may bind another one afterwards.
    glVertexAttribPointer(index, size, type, normalised, static_cast<GLsizei>(stride), Offset(offset));
}

}  // namespace

// A name the program does not have gives -1, and glUniform calls on -1 are ignored. That lets one
// struct serve programs with different sets of uniforms, such as the mesh shaders, which have no
// u_additive.
void SceneUniforms::Find(const Program& p) {
    viewProjection = p.Uniform("u_viewProjection");
    cameraPosition = p.Uniform("u_cameraPosition");
    fogColor = p.Uniform("u_fogColor");
    fogParams = p.Uniform("u_fogParams");
    mainTex = p.Uniform("u_mainTex");
    additive = p.Uniform("u_additive");
}

bool MeshProgram::Build(GlslDialect dialect, bool textured) {
    // Both variants come from the same two sources; the define switches on the uv output and the
    // texture read. Locations are looked up only after a successful link, since they belong to
    // that linked program.
    if (!program.Build(textured ? "mesh (textured)" : "mesh", Sources::kMeshVertex, Sources::kMeshFragment, dialect,
                       textured ? "#define TEXTURED\n" : "")) {
        return false;
    }
    u.Find(program);
    towardsLight = program.Uniform("u_towardsLight");
    lightColor = program.Uniform("u_lightColor");
    ambient = program.Uniform("u_ambient");
    return true;
}

bool EffectProgram::Build(GlslDialect dialect, bool glowing) {
    if (!program.Build(glowing ? "imageEffect (glow)" : "imageEffect", Sources::kFullScreenVertex,
                       Sources::kImageEffectFragment, dialect, glowing ? "#define GLOW\n" : "")) {
        return false;
    }
    saturation = program.Uniform("u_saturation");
    contrast = program.Uniform("u_contrast");
    vignette = program.Uniform("u_vignette");
    tint = program.Uniform("u_tint");
    // Only the GLOW variant reads u_glow, so in the plain one this location may be -1 and setting
    // it does nothing.
    glow = program.Uniform("u_glow");
    return true;
}

bool Device::Build(GlslDialect dialect) {
    namespace src = Sources;
    // The chain stops at the first program that fails, before any vertex array or buffer exists.
    // Those names then stay 0, which the destructor's delete calls ignore.
    if (!mesh.Build(dialect, false) || !texturedMesh.Build(dialect, true) ||
        !particle.Build("particle", src::kParticleVertex, src::kParticleFragment, dialect) ||
        !strip.Build("strip", src::kStripVertex, src::kStripFragment, dialect) ||
        !ui.Build("ui", src::kUiVertex, src::kUiFragment, dialect) ||
        !blit.Build("blit", src::kFullScreenVertex, src::kBlitFragment, dialect) ||
        !imageEffect.Build(dialect, false) || !glowingImageEffect.Build(dialect, true) ||
        !sky.Build("sky", src::kSkyVertex, src::kSkyFragment, dialect)) {
        return false;
    }
    particleU.Find(particle);
    stripU.Find(strip);
    cameraRight = particle.Uniform("u_cameraRight");
    cameraUp = particle.Uniform("u_cameraUp");
    softSpot = particle.Uniform("u_softSpot");
    uiScreenSize = ui.Uniform("u_screenSize");
    uiAlphaOnly = ui.Uniform("u_alphaOnly");
    uiDesaturate = ui.Uniform("u_desaturate");
    skyTop = sky.Uniform("u_skyTop");
    skyHorizon = sky.Uniform("u_skyHorizon");
    // Every sampler reads texture unit 0.
    for (const Program* p :
         {&texturedMesh.program, &particle, &strip, &ui, &blit, &imageEffect.program, &glowingImageEffect.program}) {
        // glUniform1i writes to the program in use, so each is made current first. The value stays
        // with the program, so the draws only have to bind a texture to unit 0. The three names
        // cover the different sources, and those a program lacks are skipped; the plain mesh and
        // sky programs sample nothing and are not in the list.
        p->Use();
        for (const char* name : {"u_mainTex", "u_texture", "u_source"}) {
            if (GLint at = p->Uniform(name); at >= 0) glUniform1i(at, 0);
        }
    }

    for (GLuint* vao : {&meshVao, &particleVao, &stripVao, &uiVao, &emptyVao}) glGenVertexArrays(1, vao);
    for (GLuint* buffer :
         {&meshInstances, &particleQuad, &particleInstances, &stripVertices, &stripIndices, &uiVertices, &uiIndices}) {
        glGenBuffers(1, buffer);
    }

    glBindVertexArray(meshVao);
    // Locations 3 to 8 (four model matrix columns, colour, params) advance once per instance
    // instead of once per vertex. The vertex array remembers the divisors; the pointers are set in
    // DrawMeshes, as they depend on the mesh and the batch.
    for (GLuint a = 3; a <= 8; ++a) glVertexAttribDivisor(a, 1);

    glBindVertexArray(particleVao);
    // Corner order suits a triangle strip: the first three points make one triangle, the last
    // three the other. Location 0 is fixed here, while DrawParticles points locations 1 and 2 at
    // each batch.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    VertexAttrib(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), 0);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);

    glBindVertexArray(stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, stripVertices);
    // Strip and interface layouts never change, so they are recorded once. Later uploads refill
    // the same buffer names, which keeps these pointers valid.
    VertexAttrib(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, position));
    VertexAttrib(1, 2, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, uv));
    VertexAttrib(2, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex), offsetof(StripVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stripIndices);

    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    VertexAttrib(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, position));
    VertexAttrib(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, uv));
    // Normalised bytes reach the shader as 0 to 1, so 255 reads as 1.0.
    VertexAttrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    // Unbinding keeps a later element buffer binding from replacing the one stored in uiVao.
    glBindVertexArray(0);

    return true;
}

// Must run before the frame's draws, since their batch ranges index the arrays uploaded here and a
// screen target resolves to the framebuffer chosen here.
void Device::BeginFrame(const RenderFrameData& f, PixelSize drawable) {
    ++frame;
    screen = f.screen;
    screenFramebuffer = textures.ScreenFramebuffer(f.screen, drawable);
    Upload(GL_ARRAY_BUFFER, meshInstances, f.meshInstances);
    Upload(GL_ARRAY_BUFFER, particleInstances, f.particleInstances);
    // The index upload below binds an element buffer, which is vertex array state; without this it
    // would change whichever array was bound last.
    glBindVertexArray(stripVao);
    Upload(GL_ARRAY_BUFFER, stripVertices, f.stripVertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, stripIndices, f.stripIndices);
}

void Device::EndFrame() {
    glBindVertexArray(0);
    // The check runs once in 120 frames, so a mesh goes 241 to 360 frames after its last draw:
    // last drawn at frame 100, it survives the check at 240 (age 140) and is freed at 360 (age
    // 260).
    if (frame % 120 == 0) meshes.Trim(frame, 240);  // meshes not drawn for 2 s (at 120 fps) go
}

// Needs the GL context to be current still, as do the destructors of the programs, textures and
// meshes, which run after this body.
Device::~Device() {
    GLuint vaos[] = {meshVao, particleVao, stripVao, uiVao, emptyVao};
    glDeleteVertexArrays(5, vaos);
    GLuint buffers[] = {meshInstances, particleQuad, particleInstances, stripVertices,
                        stripIndices,  uiVertices,   uiIndices};
    glDeleteBuffers(7, buffers);
}

// Writes to the program in use, so the caller must have called Use() on the program that `u` was
// looked up in.
void Device::SetScene(const SceneUniforms& u, const CameraPass& pass) const {
    Matrix4x4 vp = pass.projection * pass.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &vp[0][0]);
    glUniform3fv(u.cameraPosition, 1, &pass.position[0]);
    // The fourth component is the fog switch, not an alpha; the shader tests it against 0.5.
    glUniform4f(u.fogColor, pass.fog.color.x, pass.fog.color.y, pass.fog.color.z, pass.fog.enabled ? 1.0f : 0.0f);
    // Modes travel as floats 0, 1 and 2, which the shader separates at 0.5 and 1.5.
    float mode = pass.fog.mode == FogMode::Linear ? 0.0f : pass.fog.mode == FogMode::Exponential ? 1.0f : 2.0f;
    glUniform4f(u.fogParams, mode, pass.fog.start, pass.fog.end, pass.fog.density);
}

void Device::BindTexture(TextureId id) const {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.SampleOrWhite(id));
}

// glClear obeys the depth mask, hence glDepthMask before each clear. It ignores the viewport, so
// DrawPass sets a scissor around this call.
void Device::Clear(const CameraPass& pass) {
    switch (pass.clear) {
        case CameraClearFlags::Skybox:
            glDepthMask(GL_TRUE);
            // Colour is not cleared because the sky triangle overwrites all of it.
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
            // Colour and depth both stay, so the pass draws on top of what its target already
            // holds.
            break;
    }
}

void Device::DrawSky(const CameraPass& pass) {
    // With the depth test off GL writes no depth either, so the cleared depth survives and the
    // scene draws over the sky. DrawPass turns the test back on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.Use();
    glUniform3fv(skyTop, 1, &pass.skyTop[0]);
    glUniform3fv(skyHorizon, 1, &pass.skyHorizon[0]);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Device::UseMeshProgram(const MeshProgram& p, const CameraPass& pass) const {
    p.program.Use();
    SetScene(p.u, pass);
    glUniform3fv(p.towardsLight, 1, &pass.lighting.towardsLight[0]);
    glUniform3fv(p.lightColor, 1, &pass.lighting.lightColor[0]);
    glUniform3fv(p.ambient, 1, &pass.lighting.ambient[0]);
}

// Draws batches in list order and skips program and mesh changes when neighbours share them. Both
// trackers start null, so the first batch sets up everything.
void Device::DrawMeshes(const RenderFrameData& f, const CameraPass& pass, Range batches) {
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
            // Get may upload, which binds buffers while meshVao is current; the element buffer is
            // therefore bound again below.
            const GpuMesh& gpu = meshes.Get(*b.mesh, frame);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
            VertexAttrib(0, 3, GL_FLOAT, GL_FALSE, MeshCache::kStride, 0);
            VertexAttrib(1, 3, GL_FLOAT, GL_FALSE, MeshCache::kStride, 3 * sizeof(float));
            VertexAttrib(2, 2, GL_FLOAT, GL_FALSE, MeshCache::kStride, 6 * sizeof(float));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
            bound = b.mesh;
        }
        // Locations 0 to 2 keep reading the mesh buffer after this binding; only the pointers set
        // next use the instances.
        glBindBuffer(GL_ARRAY_BUFFER, meshInstances);
        // The draw call has no first-instance argument, so the start is built into the pointers: a
        // batch beginning at instance 10 reads from byte 10 * sizeof(MeshInstance). That is why
        // they are set again for each batch.
        const std::size_t base = b.instances.begin * sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c) {
            VertexAttrib(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), base + c * sizeof(Vector4));
        }
        VertexAttrib(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), base + offsetof(MeshInstance, color));
        VertexAttrib(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), base + offsetof(MeshInstance, params));
        const SubMesh& part = b.mesh->subMeshes()[b.subMesh];
        // indexStart counts indices, but GL wants bytes: a submesh starting at index 36 begins at
        // byte 144.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                                Offset(part.indexStart * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(b.instances.size()));
    }
}

void Device::DrawParticles(const RenderFrameData& f, const CameraPass& pass) {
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
        // The shader samples a texture in either case; without one of its own, the particle gets
        // its round shape from this switch.
        glUniform1f(softSpot, b.texture ? 0.0f : 1.0f);
        glUniform1f(particleU.additive, b.blend == BlendMode::Additive ? 1.0f : 0.0f);
        const std::size_t base = b.instances.begin * sizeof(ParticleInstance);
        VertexAttrib(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), base);
        VertexAttrib(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), base + offsetof(ParticleInstance, color));
        // Four corners make one quad, repeated for each particle in the batch. As with meshes, the
        // batch start lies in the pointers.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.instances.size()));
    }
}

void Device::DrawStrips(const RenderFrameData& f, const CameraPass& pass) {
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
        // Vertices are already in world space and the layout sits in stripVao, so a batch is just
        // a range of the shared index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                       Offset(b.indices.begin * sizeof(std::uint32_t)));
    }
}

// `rt` stays null for the screen, which tells callers there is nothing to resolve. On false
// nothing has been bound and `size` is unchanged, so callers must skip their drawing or it would
// land in the previous target.
bool Device::BindTarget(TextureId target, const GpuTexture** rt, PixelSize& size) {
    *rt = nullptr;
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
        size = screen;
        return true;
    }
    const GpuTexture* t = textures.Find(target);
    if (!t || !t->isTarget) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    size = t->size;
    *rt = t;
    return true;
}

void Device::DrawPass(const RenderFrameData& f, const CameraPass& pass) {
    const GpuTexture* rt = nullptr;
    PixelSize size;
    if (!BindTarget(pass.target, &rt, size)) return;
    const GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // Limits the clear to this camera's rectangle, so a pass covering half the target leaves the
    // other half alone. The draws after it are confined by the viewport.
    glScissor(x, y, w, h);
    Clear(pass);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque batches go first to fill the depth buffer; the blended ones after them test against
    // it without writing.
    DrawMeshes(f, pass, pass.opaque);
    DrawMeshes(f, pass, pass.transparent);
    DrawParticles(f, pass);
    DrawStrips(f, pass);
    // The last batch may have left depth writes off, and a later clear would then skip the depth
    // buffer.
    glDepthMask(GL_TRUE);
    if (rt) textures.Resolve(*rt);
}

void Device::DrawBlit(const BlitCommand& b) {
    const GpuTexture* rt = nullptr;
    PixelSize size;
    if (!BindTarget(b.destination, &rt, size)) return;
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // An effect that changes nothing takes the plain copy; otherwise the costlier glow variant is
    // used only when glow is above 0.
    if (b.effect.IsIdentity()) {
        blit.Use();
    } else {
        const EffectProgram& p = b.effect.glow > 0.0f ? glowingImageEffect : imageEffect;
        p.program.Use();
        glUniform1f(p.saturation, b.effect.saturation);
        glUniform1f(p.contrast, b.effect.contrast);
        glUniform1f(p.vignette, b.effect.vignette);
        glUniform3f(p.tint, b.effect.tint.x, b.effect.tint.y, b.effect.tint.z);
        glUniform1f(p.glow, b.effect.glow);
    }
    BindTexture(b.source);
    glBindVertexArray(emptyVao);
    // The vertex shader makes the triangle from gl_VertexID, so the bound vertex array has no
    // attributes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (rt) textures.Resolve(*rt);
}

void Device::WarmUp(ShaderProgram family) {
    const Program* programs[2] = {nullptr, nullptr};
    switch (family) {
        case ShaderProgram::Mesh:
            programs[0] = &mesh.program;
            programs[1] = &texturedMesh.program;
            break;
        case ShaderProgram::Particle:
            programs[0] = &particle;
            break;
        case ShaderProgram::Strip:
            programs[0] = &strip;
            break;
        case ShaderProgram::Ui:
            programs[0] = &ui;
            break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glBindVertexArray(emptyVao);
    for (const Program* p : programs) {
        // Families with a single program leave the second slot null.
        if (!p) continue;
        p->Use();
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // DrawBlit does not touch the scissor, so an empty one left on would blank it.
    glDisable(GL_SCISSOR_TEST);
}

// Runs the commands in list order with depth testing off, so later ones cover earlier ones.
void Device::DrawUi(const UiDrawList& list) {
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
            // glScissor counts from the lower left corner, the same origin the interface vertex
            // shader gives to positions.
            glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(c.clip.width),
                      static_cast<GLsizei>(c.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Looked up only for the alphaOnly flag; a missing texture counts as a colour one.
        const GpuTexture* t = c.texture ? textures.Find(c.texture) : nullptr;
        BindTexture(c.texture);
        glUniform1f(uiAlphaOnly, t && t->alphaOnly ? 1.0f : 0.0f);
        glUniform1f(uiDesaturate, c.desaturate);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       Offset(c.indexStart * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine::Gl
