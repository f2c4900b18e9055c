/*
 * Keeps the GL objects behind each texture id in one map, and builds, fills, resolves and frees
 * them there. A target with more than one sample is drawn into renderbuffers, and its texture
 * holds the picture only once Resolve has blitted it across, so Resolve belongs between drawing
 * and sampling. Construction, destruction and the calls that touch GL need a current context, and
 * they change texture, renderbuffer and framebuffer bindings without restoring the previous ones.
 */
#include "engine/render/gl/GlTextures.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Engine::Gl {
namespace {

// Null `pixels` allocates storage with undefined contents, as the render targets do. Only level 0
// is filled, so `filter` must not be a mipmap filter or the texture would be incomplete.
GLuint NewTexture(PixelSize size, GLint internalFormat, GLenum format, const void* pixels, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-byte-per-pixel image 3
    // wide would be read as 4 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.width, size.height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

GLuint NewRenderbuffer(GLenum format, PixelSize size, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.width, size.height);
    }
    return rb;
}

// Tests whichever framebuffer is bound now, so it has to run after the attachments are made and
// before another bind.
bool CheckComplete(const char* what) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Debug::LogError(std::string("GL: ") + what + " framebuffer is incomplete (status " + std::to_string(status) + ")");
    return false;
}

// Colour texture and depth (when asked) as one single-sampled framebuffer.
void BuildSingleSampled(GpuTexture& t, int depthBits) {
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (depthBits > 0) {
        // Requests of 1 to 23 bits get a 16-bit buffer, 24 and more a 24-bit one.
        t.depthBuffer = NewRenderbuffer(depthBits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.size, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
    }
    CheckComplete("render target");
}

}  // namespace

Textures::Textures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = NewTexture({1, 1}, GL_RGBA8, GL_RGBA, white, GL_NEAREST);
}

Textures::~Textures() {
    for (auto& [id, t] : _textures) Release(t);
    Release(_screen);
    glDeleteTextures(1, &_white);
}

// Skips names that are 0 and resets the record at the end, so releasing an empty or already
// released record does nothing.
void Textures::Release(GpuTexture& t) {
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.resolveFramebuffer) glDeleteFramebuffers(1, &t.resolveFramebuffer);
    if (t.colorBuffer) glDeleteRenderbuffers(1, &t.colorBuffer);
    if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
    t = GpuTexture{};
}

void Textures::Create(TextureId id, PixelSize size, TextureFormat format, const std::uint8_t* pixels) {
    // An id may be reused: its old objects are freed first, since overwriting the map entry would
    // lose their names.
    Destroy(id);
    GpuTexture t;
    t.size = size;
    t.alphaOnly = format == TextureFormat::Alpha8;
    // Single-channel data lands in red, so a shader reads coverage from there; green and blue
    // sample as 0 and alpha as 1.
    t.texture = t.alphaOnly ? NewTexture(size, GL_R8, GL_RED, pixels, GL_LINEAR)
                            : NewTexture(size, GL_RGBA8, GL_RGBA, pixels, GL_LINEAR);
    _textures[id.value] = t;
}

void Textures::Update(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels) {
    // An unknown id is ignored. The pixel layout follows the format given at creation, and the
    // rectangle must lie inside the texture.
    const GpuTexture* t = Find(id);
    if (!t) return;
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, size.width, size.height, t->alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels);
}

void Textures::CreateTarget(TextureId id, const RenderTargetDesc& desc) {
    Destroy(id);
    GpuTexture t;
    t.isTarget = true;
    t.size = desc.size;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a driver limit of 4, a request for 8 gives 4 and a request for 0 gives 1. The inner max
    // keeps the upper bound from falling below 1, which std::clamp requires.
    t.samples = std::clamp(desc.samples, 1, std::max(1, static_cast<int>(maxSamples)));
    GLint filter = desc.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    t.texture = NewTexture(desc.size, GL_RGBA8, GL_RGBA, nullptr, filter);
    if (t.samples == 1) {
        BuildSingleSampled(t, desc.depthBits);
    } else {
        // Renderbuffers cannot be sampled, so the texture gets a framebuffer of its own to serve
        // as the blit destination.
        glGenFramebuffers(1, &t.resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        CheckComplete("resolve");
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        t.colorBuffer = NewRenderbuffer(GL_RGBA8, t.size, t.samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colorBuffer);
        if (desc.depthBits > 0) {
            // Depth must have the same sample count as colour, or the framebuffer is incomplete.
            t.depthBuffer =
                NewRenderbuffer(desc.depthBits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.size, t.samples);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
        }
        CheckComplete("multisampled render target");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _textures[id.value] = t;
}

void Textures::Destroy(TextureId id) {
    auto it = _textures.find(id.value);
    if (it == _textures.end()) return;
    Release(it->second);
    _textures.erase(it);
}

const GpuTexture* Textures::Find(TextureId id) const {
    auto it = _textures.find(id.value);
    // The pointer survives insertions of other ids, but not destroying or recreating this one.
    return it == _textures.end() ? nullptr : &it->second;
}

GLuint Textures::SampleOrWhite(TextureId id) const {
    const GpuTexture* t = id ? Find(id) : nullptr;
    return t ? t->texture : _white;
}

void Textures::Resolve(const GpuTexture& t) const {
    if (t.samples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFramebuffer);
    // A multisample resolve needs source and destination rectangles of equal size. Afterwards the
    // read and draw bindings point at different framebuffers, so bind the next target before
    // drawing.
    glBlitFramebuffer(0, 0, t.size.width, t.size.height, 0, 0, t.size.width, t.size.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// A 800x600 screen in a 1600x1200 window gets an internal buffer, kept while the screen size stays
// the same. The result can change with either size, so ask again rather than storing it.
GLuint Textures::ScreenFramebuffer(PixelSize screen, PixelSize drawable) {
    if (screen == drawable) {
        if (_screen.framebuffer) Release(_screen);
        return 0;
    }
    if (_screen.framebuffer && _screen.size == screen) return _screen.framebuffer;
    Release(_screen);
    _screen.size = screen;
    _screen.texture = NewTexture(screen, GL_RGBA8, GL_RGBA, nullptr, GL_LINEAR);
    BuildSingleSampled(_screen, 24);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return _screen.framebuffer;
}

}  // namespace Engine::Gl
