#pragma once
// The render service: knows every enabled camera, light, mesh, line and trail; each frame (on
// FrameStage::Render) it builds the frame from them, camera by camera in order of depth, with
// the interface list on top, hands it to its backend (null when headless, OpenGL on a window),
// takes the screen captures that are due and shows the picture.
//   Renderer& r = Service<Renderer>();
//   r.OpenWindow();            // or stay headless: everything is built and counted, nothing drawn
//   r.RequestCapture("shot.png", 10);
// Textures are made through it (CreateTexture) so that every backend sees the same ids.
// The window itself is the platform's (Display): the renderer only draws into it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Display.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace Engine {

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;
class RenderTexture;
class StripRenderer;

class Renderer {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- backend and window -----------------------------------------------------------------
    // Opens the window and draws with OpenGL from now on; false (logged) keeps the current
    // backend. Without a display it opens off-screen (settings.offscreenFallback).
    bool OpenWindow(const WindowSettings& settings = {});
    // Replaces the backend (null: back to the null backend); textures are made again in it.
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *_backend; }
    Window* window() const { return _window; }
    bool headless() const { return _backend->headless(); }
    // Whether frames are still built (cameras culled, batches made, stats counted) while no
    // backend draws them. On by default: tests read what the null backend was given. A headless
    // run that only simulates turns it off; captures still get their frame.
    bool assemblesHeadlessFrames() const { return _assemblesHeadless; }
    void SetAssemblesHeadlessFrames(bool assemble) { _assemblesHeadless = assemble; }
    // Frames before `frame` are neither built nor drawn, whatever the backend: a screenshot of a
    // late frame (off-screen, on the software rasteriser) without paying for the frames before
    // it. Drawing never feeds back into the simulation, so the run is the same. 0: every frame.
    void SetFirstDrawnFrame(std::int64_t frame) { _firstDrawnFrame = frame; }

    // ---- scene lists (components join when enabled) -------------------------------------------
    void Add(MeshRenderer* r) { _meshes.Add(r); }
    void Remove(MeshRenderer* r) { _meshes.Remove(r); }
    void Add(StripRenderer* r) { _strips.Add(r); }
    void Remove(StripRenderer* r) { _strips.Remove(r); }
    void Add(Camera* c) { _cameras.Add(c); }
    void Remove(Camera* c) { _cameras.Remove(c); }
    void Add(Light* l) { _lights.Add(l); }
    void Remove(Light* l) { _lights.Remove(l); }
    void Add(BlobShadow* s) { _shadows.Add(s); }
    void Remove(BlobShadow* s) { _shadows.Remove(s); }
    Camera* mainCamera() const;
    std::vector<Camera*> cameras() const;
    // RenderSettings' sun when it is enabled, otherwise the first enabled light.
    Light* activeLight() const;

    // ---- textures -----------------------------------------------------------------------------
    // An RGBA8 or Alpha8 texture, rows bottom first; `pixels` may be null. Empty id on bad sizes.
    TextureId CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels = nullptr);
    // Replaces a rectangle of a texture made by CreateTexture; false (logged) when it does not fit.
    bool UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels);
    void DestroyTexture(TextureId texture);
    bool HasTexture(TextureId texture) const { return _textures.count(texture.value) != 0; }
    PixelSize TextureSize(TextureId texture) const;
    // The backend target of a render texture (RenderTexture::Create calls this).
    TextureId CreateRenderTarget(const RenderTexture& texture);

    // ---- frame ----------------------------------------------------------------------------------
    // Filled by the interface toolkit; drawn after the cameras every frame (see UiDrawList.h).
    UiDrawList& uiDrawList() { return _ui; }
    // Copies a render texture into another, or onto the screen when `destination` is null. Inside
    // a camera's pre-render callback it happens just before that camera draws; otherwise at the
    // start of the next frame. `effect` colours the copy on its way (an image-effect pass).
    void Blit(const RenderTexture& source, RenderTexture* destination, const BlitEffect& effect = {});
    // Writes the screen picture to a PNG after the frame numbered `frameNumber` (Time::frameCount)
    // has been drawn; a frame already drawn means the next one. `done` hears whether it worked.
    void RequestCapture(std::string path, std::int64_t frameNumber, std::function<void(bool)> done = {});
    // The same for the picture of a render texture (a photo camera's target); it must be created.
    void RequestCapture(const RenderTexture& texture, std::string path, std::int64_t frameNumber,
                        std::function<void(bool)> done = {});
    // Something drawn over the window after the picture (the debug overlay); not in captures.
    std::uint32_t AddOverlay(std::function<void()> draw) { return _overlays.Add(std::move(draw)); }
    void RemoveOverlay(std::uint32_t id) { _overlays.Remove(id); }
    // Particles a module above render draws into each camera pass (the effects hand theirs in
    // here, so that render needs nothing of theirs).
    using ParticleDraw = std::function<void(const Camera& camera, RenderFrameData& frame)>;
    std::uint32_t AddParticleDraw(ParticleDraw draw) { return _particleDraws.Add(std::move(draw)); }
    void RemoveParticleDraw(std::uint32_t id) { _particleDraws.Remove(id); }

    // Builds and draws one frame (the Render stage calls this).
    void RenderFrame();
    // Waits for the GPU (benchmarks).
    void Finish() { _backend->Finish(); }
    const RenderStats& stats() const { return _stats; }
    // The frame last built (tests read its batches).
    const RenderFrameData& lastFrame() const { return _frame; }

private:
    struct TextureInfo {
        PixelSize size;
        TextureFormat format;
        bool renderTarget;
        RenderTargetDesc target;
    };
    struct Capture {
        std::string path;
        std::int64_t frame;
        std::function<void(bool)> done;
        TextureId texture;  // none: the screen
    };
    void EnsureTarget(RenderTexture& texture);
    void AddBlitCommand(const BlitCommand& blit);
    void ApplySwapInterval();
    void TakeCaptures();
    void CountStats();
    SceneInputs GatherInputs();
    // The soft spot texture of blob shadows, made on first use (and again in a new backend).
    TextureId ShadowTexture();

    Runtime& _runtime;
    std::vector<Runtime::HookId> _hooks;
    Display& _display;
    Window* _window = nullptr;  // the Display's, which outlives this (made first)
    std::unique_ptr<RenderBackend> _backend;
    bool _assemblesHeadless = true;
    std::int64_t _firstDrawnFrame = 0;
    ComponentRegistry<MeshRenderer> _meshes;
    ComponentRegistry<StripRenderer> _strips;
    ComponentRegistry<Camera> _cameras;
    ComponentRegistry<Light> _lights;
    ComponentRegistry<BlobShadow> _shadows;
    TextureId _shadowTexture;
    std::unordered_map<std::uint32_t, TextureInfo> _textures;
    UiDrawList _ui;
    RenderFrameData _frame;
    FrameBuilder _builder;
    std::vector<BlitCommand> _pendingBlits;  // asked for outside a frame
    std::vector<Ref<Camera>> _cameraOrder;
    bool _assembling = false;
    std::vector<Capture> _captures;
    ListenerList<> _overlays;
    ListenerList<const Camera&, RenderFrameData&> _particleDraws;
    RenderStats _stats;
    int _swapInterval = -1;  // last given to the window; -1 not yet
};

}  // namespace Engine
