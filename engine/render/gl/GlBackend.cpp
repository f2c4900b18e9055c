/*
 * Runs the renderer's frames on OpenGL by handing textures, passes, blits and interface drawing to
 * a Gl::Device, and itself handles start-up, PNG capture and presentation. Create returns a
 * backend only after Init has checked the GL version and built the device, so the other methods
 * use the device without a null check. Draw fills the screen picture, Capture reads it back, and
 * Present brings it to the window and swaps. The window is held by reference and must outlive the
 * backend.
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <vector>

#include <stb_image_write.h>
#include "engine/render/gl/GlApi.h"

#include "engine/core/Debug.h"
#include "engine/core/FileReplace.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlDevice.h"

namespace Engine {

GlBackend::GlBackend(Window& window) : _window(window) {}

GlBackend::~GlBackend() {
    // Set only after an off-screen Present. Deleting the fence needs the GL context, so the
    // backend must go before the context does.
    if (_previousFrame) glDeleteSync(static_cast<GLsync>(_previousFrame));
}

std::unique_ptr<RenderBackend> GlBackend::Create(Window& window) {
    // Uses new directly because the constructor is private and std::make_unique could not call it.
    std::unique_ptr<GlBackend> backend(new GlBackend(window));
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlBackend::Init() {
#ifdef __EMSCRIPTEN__
    const bool desktop = false;  // WebGL 2 is OpenGL ES 3.0
    const int version = 30;
#else
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
#endif
    // Versions are major times ten plus minor: desktop 3.2 arrives as 32 and is refused, while ES
    // 3.0 arrives as 30 and passes.
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        Debug::LogError("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                        " is too old: the renderer needs 3.3 core (or ES 3.0)");
        return false;
    }
    auto device = std::make_unique<Gl::Device>();
    if (!device->Build(desktop ? Gl::GlslDialect::Core330 : Gl::GlslDialect::Es300)) return false;
    // Stored only after a successful build. On failure the local device is destroyed and Create
    // returns null.
    _device = std::move(device);
    Debug::Log(std::string("Renderer: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// ---- textures ------------------------------------------------------------------------------

void GlBackend::CreateTexture(TextureId id, PixelSize size, TextureFormat format, const std::uint8_t* pixels) {
    _device->textures.Create(id, size, format, pixels);
}

void GlBackend::UpdateTexture(TextureId id, int x, int y, PixelSize size, const std::uint8_t* pixels) {
    _device->textures.Update(id, x, y, size, pixels);
}

void GlBackend::CreateRenderTarget(TextureId id, const RenderTargetDesc& desc) {
    _device->textures.CreateTarget(id, desc);
}

void GlBackend::DestroyTexture(TextureId id) {
    _device->textures.Destroy(id);
}

// ---- frame ---------------------------------------------------------------------------------

void GlBackend::Draw(const RenderFrameData& frame) {
    Gl::Device& d = *_device;
    d.BeginFrame(frame, _window.drawableSize());
    // Commands carry the order, and each index points into passes or blits depending on its kind,
    // so a blit can run between two cameras and use what the first one drew.
    for (const FrameCommand& c : frame.commands) {
        if (c.kind == FrameCommand::Kind::Camera) {
            d.DrawPass(frame, frame.passes[c.index]);
        } else {
            d.DrawBlit(frame.blits[c.index]);
        }
    }
    if (frame.ui) d.DrawUi(*frame.ui);
    d.EndFrame();
}

bool GlBackend::Capture(const std::string& path) {
    Gl::Device& s = *_device;
    if (s.screen.width <= 0 || s.screen.height <= 0) {
        Debug::LogError("Screen capture to " + path + ": nothing has been drawn yet");
        return false;
    }
    return WritePng(s.screenFramebuffer, s.screen, path);
}

bool GlBackend::WarmUp(ShaderProgram family) {
    _device->WarmUp(family);
    return true;
}

bool GlBackend::CaptureTexture(TextureId texture, const std::string& path) {
    const Gl::GpuTexture* t = _device->textures.Find(texture);
    if (!t || !t->isTarget) {
        Debug::LogError("Texture capture to " + path + ": texture " + std::to_string(texture.value) +
                        " is not a render target");
        return false;
    }
    // glReadPixels cannot read a multisampled framebuffer, so such a target is read through its
    // single-sample resolve framebuffer.
    return WritePng(t->samples > 1 ? t->resolveFramebuffer : t->framebuffer, t->size, path);
}

bool GlBackend::WritePng(unsigned framebuffer, PixelSize size, const std::string& path) {
    const int w = size.width, h = size.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed without padding, matching the row offsets computed from rgbaRow below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The picture is opaque: written as RGB, read as RGBA (what every GL can read) a strip of
    // rows at a time. A full-screen capture then holds one RGB copy beside the encoder's own,
    // not three RGBA copies (25 MB at 1080 x 1920).
    const std::size_t rgbaRow = static_cast<std::size_t>(w) * 4, rgbRow = static_cast<std::size_t>(w) * 3;
    constexpr int kStripRows = 64;
    std::vector<std::uint8_t> strip(rgbaRow * static_cast<std::size_t>(std::min(h, kStripRows)));
    std::vector<std::uint8_t> image(rgbRow * static_cast<std::size_t>(h));
    // A picture 100 rows high is read as 64 rows and then 36; the strip buffer is never larger
    // than the picture needs.
    for (int y0 = 0; y0 < h; y0 += kStripRows) {
        const int rows = std::min(kStripRows, h - y0);
        glReadPixels(0, y0, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        // GL rows start at the bottom; PNG rows at the top.
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* from = strip.data() + static_cast<std::size_t>(r) * rgbaRow;
            // Flips the picture vertically: at height 100, GL row 0 goes to image row 99 and GL
            // row 99 to image row 0.
            std::uint8_t* to = image.data() + static_cast<std::size_t>(h - 1 - (y0 + r)) * rgbRow;
            for (int x = 0; x < w; ++x, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    strip = {};
    // Encoded in memory, then written whole or not at all: a full disk leaves no cut picture.
    std::vector<std::uint8_t> png;
    // The encoder may deliver its output in several pieces, so each one is appended to the vector
    // passed as context.
    auto append = [](void* context, void* bytes, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + size);
    };
    std::string reason = "the picture could not be encoded";
    // A failed encode returns 0 and skips the file write, which leaves the default reason in the
    // log message. Otherwise WriteFileReplacing is given reason to fill in.
    if (stbi_write_png_to_func(append, &png, w, h, 3, image.data(), static_cast<int>(rgbRow)) == 0 ||
        !WriteFileReplacing(path, png.data(), png.size(), reason)) {
        Debug::LogError("Screen capture: " + path + " not written: " + reason);
        return false;
    }
    return true;
}

void GlBackend::Present(const std::function<void()>& overlay) {
    Gl::Device& s = *_device;
    // The cap is passed on before the drawable size is read, because that size sets both the copy
    // and the viewport below.
    _window.SetPixelRatioCap(QualitySettings::current().maxPixelRatio);
    const PixelSize drawable = _window.drawableSize();
    // The picture is kept in its own framebuffer here, so it is stretched to the whole window with
    // linear filtering. Otherwise no copy is made.
    if (s.textures.screenIsInternal()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screenFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.screen.width, s.screen.height, 0, 0, drawable.width, drawable.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // Binds the window for both reading and drawing, and sets the viewport to its full size, so
    // the overlay is drawn at window resolution even when the picture was scaled.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    if (overlay) overlay();
    _window.SwapBuffers();
    if (!_window.offscreen()) return;
    // One frame in flight at most: wait for the one before, then mark the end of this one.
    constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;
    // The first off-screen frame has no fence and does not wait. From then on, frame 3 waits for
    // the fence left by frame 2 before placing its own, for at most one second; the result is not
    // checked, so a timeout lets the loop go on. The flush bit makes sure the awaited fence has
    // been submitted.
    if (_previousFrame) {
        auto fence = static_cast<GLsync>(_previousFrame);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(fence);
    }
    _previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the new fence and the commands before it to the GPU now, so they can progress while
    // the next frame is prepared.
    glFlush();
}

void GlBackend::Finish() {
    glFinish();
}

}  // namespace Engine
