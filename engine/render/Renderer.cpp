/*
 * Turns the registered scene components into one RenderFrameData per drawn frame and passes it to
 * the backend. RenderFrame runs from a Render-stage hook: waiting blits go in first, then the
 * cameras by depth, whose pre-render callbacks may add blits of their own, then the interface
 * list. Counting, drawing, capturing and presenting follow in that order. Each texture is also
 * recorded in _textures, so calls can be checked before they reach the backend and a new backend
 * can be given the same ids.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlBackend.h"

namespace Engine {
namespace {
Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

constexpr int kSoftSpotSize = 64;  // pixels

// White with alpha falling smoothly from the centre to the edge.
std::vector<std::uint8_t> SoftSpotPixels(int size) {
    // Every byte starts at 255, so the loop only has to write the alpha byte, at offset 3 of each
    // pixel.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1: at size 64, x = 0 gives 0.5 / 64 * 2 - 1, about -0.98.
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // Falls to 0 on the circle of radius 1; the corners lie outside it and would go
            // negative without the clamp. Squaring the value below softens the rim: at distance
            // 0.5, fall is 0.75, its square 0.5625 and the alpha 143.
            float fall = Math::Clamp01(1.0f - (dx * dx + dy * dy));
            pixels[static_cast<std::size_t>(y * size + x) * 4 + 3] = static_cast<std::uint8_t>(255.0f * fall * fall);
        }
    }
    return pixels;
}
}  // namespace

Renderer::Renderer(Runtime& runtime)
    // The display is made first, so it outlives this with the window's GL context.
    : _runtime(runtime), _display(runtime.Service<Display>()), _backend(std::make_unique<NullBackend>()) {
    _hooks.push_back(runtime.AddHook(FrameStage::Render, [this] { RenderFrame(); }));
}

Renderer::~Renderer() {
    // The hook captures this, so leaving it registered would have the Runtime call into a
    // destroyed renderer.
    for (Runtime::HookId id : _hooks) _runtime.RemoveHook(id);
}

// ---- backend and window --------------------------------------------------------------------

bool Renderer::OpenWindow(const WindowSettings& settings) {
    // With a window already open, the new settings are ignored and the call still succeeds.
    if (_window) return true;
    Window* window = _display.Open(settings);
    if (!window) return false;
    std::unique_ptr<RenderBackend> gl = GlBackend::Create(*window);
    if (!gl) {
        // _window is still null and the old backend untouched here, so closing the display lets a
        // later call start again.
        _display.Close();
        return false;
    }
    _window = window;
    UseBackend(std::move(gl));
    return true;
}

void Renderer::UseBackend(std::unique_ptr<RenderBackend> backend) {
    // The assignment destroys the old backend. The ids in _textures stay the same, so those held
    // by callers remain usable once the loop below has made them again.
    _backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
    // Textures live in the backend: make them again (contents are the owner's to upload).
    for (const auto& [id, info] : _textures) {
        if (info.renderTarget) {
            _backend->CreateRenderTarget(TextureId{id}, info.target);
        } else {
            _backend->CreateTexture(TextureId{id}, info.size, info.format, nullptr);
        }
    }
    // The loop made this texture with null pixels like the others, but the renderer is its owner
    // and so has to upload the contents itself.
    if (_shadowTexture) {
        const std::vector<std::uint8_t> pixels = SoftSpotPixels(kSoftSpotSize);
        UpdateTexture(_shadowTexture, 0, 0, kSoftSpotSize, kSoftSpotSize, pixels.data());
    }
}

TextureId Renderer::ShadowTexture() {
    if (!_shadowTexture) {
        const std::vector<std::uint8_t> pixels = SoftSpotPixels(kSoftSpotSize);
        _shadowTexture = CreateTexture(kSoftSpotSize, kSoftSpotSize, TextureFormat::RGBA8, pixels.data());
    }
    return _shadowTexture;
}

// ---- scene lists ---------------------------------------------------------------------------

Camera* Renderer::mainCamera() const {
    return _cameras.FindFirst([](const Camera& c) { return c.CompareTag("MainCamera"); });
}

std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> all;
    _cameras.CopyTo(all);
    return all;
}

Light* Renderer::activeLight() const {
    Light* sun = RenderSettings::sun();
    if (sun && sun->isActiveAndEnabled()) return sun;
    return _lights.FindFirst([](const Light&) { return true; });
}

// ---- textures ------------------------------------------------------------------------------

TextureId Renderer::CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        Debug::LogError("Renderer::CreateTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is outside 1..8192");
        return {};
    }
    TextureId id = TextureId::Next();
    PixelSize size{width, height};
    // This record is what UpdateTexture checks against and what UseBackend makes the texture from
    // again; the pixels are not kept.
    _textures[id.value] = {size, format, false, {}};
    _backend->CreateTexture(id, size, format, pixels);
    return id;
}

bool Renderer::UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels) {
    auto it = _textures.find(texture.value);
    // Render targets are refused as well as unknown ids, since their contents come from drawing.
    if (it == _textures.end() || it->second.renderTarget) {
        Debug::LogError("Renderer::UpdateTexture: texture " + std::to_string(texture.value) +
                        " is not an updatable texture");
        return false;
    }
    const PixelSize size = it->second.size;
    // The right and top edges may touch the texture's border: in a width of 100, x = 90 with width
    // 10 fits and width 11 does not.
    if (!pixels || x < 0 || y < 0 || width < 1 || height < 1 || x + width > size.width || y + height > size.height) {
        Debug::LogError("Renderer::UpdateTexture: rectangle " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(width) + "x" + std::to_string(height) + " does not fit texture " +
                        std::to_string(texture.value) + " of " + std::to_string(size.width) + "x" +
                        std::to_string(size.height));
        return false;
    }
    _backend->UpdateTexture(texture, x, y, {width, height}, pixels);
    return true;
}

void Renderer::DestroyTexture(TextureId texture) {
    // An id without a record, such as one already destroyed, stops here and the backend never
    // hears of it.
    if (_textures.erase(texture.value) == 0) return;
    _backend->DestroyTexture(texture);
}

PixelSize Renderer::TextureSize(TextureId texture) const {
    auto it = _textures.find(texture.value);
    return it == _textures.end() ? PixelSize{} : it->second.size;
}

// Records the whole description, so UseBackend can make the target again with the same depth,
// samples and filter. The id is only returned; storing it in the render texture is left to the
// caller.
TextureId Renderer::CreateRenderTarget(const RenderTexture& texture) {
    TextureId id = TextureId::Next();
    RenderTargetDesc desc{
        {texture.width(), texture.height()}, texture.depth(), texture.antiAliasing(), texture.filterMode()};
    _textures[id.value] = {desc.size, TextureFormat::RGBA8, true, desc};
    _backend->CreateRenderTarget(id, desc);
    return id;
}

void Renderer::EnsureTarget(RenderTexture& texture) {
    // IsCreated() only says that an id is held. One from an earlier Runtime's renderer is absent
    // from _textures, so the target is made anew here.
    if (texture.IsCreated() && HasTexture(texture._texture)) return;
    texture._texture = CreateRenderTarget(texture);
}

// ---- frame ---------------------------------------------------------------------------------

void Renderer::Blit(const RenderTexture& source, RenderTexture* destination, const BlitEffect& effect) {
    // A missing source is an error and is not made on demand, as a new target would have no
    // picture to copy; a missing destination is made below.
    if (!source.IsCreated() || !HasTexture(source.colorTexture())) {
        Debug::LogError("Renderer::Blit: source '" + source.name() + "' is not created");
        return;
    }
    TextureId to;
    if (destination) {
        // Sampling a texture while drawing into it gives undefined results in OpenGL.
        if (destination == &source) {
            Debug::LogError("Renderer::Blit: '" + source.name() + "' cannot be copied onto itself");
            return;
        }
        EnsureTarget(*destination);
        to = destination->colorTexture();
    }
    const BlitCommand blit{source.colorTexture(), to, effect};
    // During assembly the command goes straight into the frame, ahead of the pass of the camera
    // whose callback is running. At other times it has to wait, because RenderFrame clears _frame
    // before it builds.
    if (_assembling) {
        AddBlitCommand(blit);
    } else {
        _pendingBlits.push_back(blit);
    }
}

void Renderer::AddBlitCommand(const BlitCommand& blit) {
    // The size before the push is the index of the new blit, so this line must come before the
    // next one.
    _frame.commands.push_back({FrameCommand::Kind::Blit, static_cast<std::uint32_t>(_frame.blits.size())});
    _frame.blits.push_back(blit);
}

void Renderer::ApplySwapInterval() {
    const int wanted = QualitySettings::vSyncCount();
    if (!_window || wanted < 0 || wanted == _swapInterval) return;
    // Remembered before the window is asked, so a refused interval is warned about once and not on
    // every frame.
    _swapInterval = wanted;
    if (!_window->SetSwapInterval(wanted))
        Debug::LogWarning("Renderer: swap interval " + std::to_string(wanted) + " refused");
}

void Renderer::RequestCapture(std::string path, std::int64_t frameNumber, std::function<void(bool)> done) {
    _captures.push_back({std::move(path), frameNumber, std::move(done), {}});
}

void Renderer::RequestCapture(const RenderTexture& texture, std::string path, std::int64_t frameNumber,
                              std::function<void(bool)> done) {
    if (!texture.IsCreated() || !HasTexture(texture.colorTexture())) {
        Debug::LogError("Renderer::RequestCapture: texture '" + texture.name() + "' is not created");
        // On this path the callback runs at once, before RequestCapture returns.
        if (done) done(false);
        return;
    }
    // Only the id is kept. If the texture is released before the frame comes, TakeCaptures finds
    // no record of it and reports failure.
    _captures.push_back({std::move(path), frameNumber, std::move(done), texture.colorTexture()});
}

SceneInputs Renderer::GatherInputs() {
    SceneInputs in;
    in.meshes = &_meshes;
    in.strips = &_strips;
    // The quality configuration may leave blob shadows out altogether.
    if (QualitySettings::shadows()) {
        in.shadows = &_shadows;
        // Made only when there is a shadow to draw, so scenes without any never create the
        // texture.
        if (!_shadows.empty()) in.shadowTexture = ShadowTexture();
    }
    in.particleDraws = &_particleDraws;
    const RenderSettingsState& settings = RenderSettings::state();
    if (Light* light = activeLight()) {
        // The light's direction is the way it shines, while LightingState wants the vector back
        // towards it.
        in.lighting.towardsLight = -light->direction();
        // A negative intensity counts as 0, as it would otherwise subtract light. Colour (1, 0.5,
        // 0) at intensity 2 gives (2, 1, 0).
        in.lighting.lightColor = Rgb(light->color) * std::max(0.0f, light->intensity);
    } else {
        in.lighting.lightColor = Vector3(0.0f);
    }
    in.lighting.ambient = Rgb(settings.ambientLight);
    in.fog.enabled = settings.fog;
    in.fog.mode = settings.fogMode;
    in.fog.color = Rgb(settings.fogColor);
    in.fog.start = settings.fogStartDistance;
    in.fog.end = settings.fogEndDistance;
    in.fog.density = settings.fogDensity;
    in.skyTop = Rgb(settings.skyColor);
    in.skyHorizon = Rgb(settings.horizonColor);
    return in;
}

void Renderer::RenderFrame() {
    // A waiting capture, even one for a much later frame, keeps a headless renderer building
    // frames until it is taken. The first-drawn-frame limit holds regardless: captures due before
    // it wait, since TakeCaptures is not reached.
    if ((_backend->headless() && !_assemblesHeadless && _captures.empty()) || Time::frameCount() < _firstDrawnFrame) {
        _pendingBlits.clear();  // nothing would show them
        return;
    }
    ApplySwapInterval();
    _frame.Clear();
    _frame.screen = {Screen::width(), Screen::height()};
    for (const BlitCommand& b : _pendingBlits) {
        // Either texture may have been destroyed since the blit was asked for; such a blit is
        // dropped without a message. An empty destination is the screen and needs no record.
        if (HasTexture(b.source) && (!b.destination || HasTexture(b.destination))) AddBlitCommand(b);
    }
    _pendingBlits.clear();

    _cameraOrder.clear();
    // The callbacks below run game code that may add or remove cameras, so the loop walks this
    // copy. A camera added by a callback is first drawn in the next frame.
    _cameras.ForEach([this](Camera& c) { _cameraOrder.emplace_back(&c); });
    // Lower depths draw first, so higher ones land on top: depths 1, -1, 0 are drawn as -1, 0, 1.
    InsertionSort(_cameraOrder.begin(), _cameraOrder.end(),
                  [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });

    // Light, fog and sky values are copied here, before the callbacks, so changes a callback makes
    // to them show from the next frame.
    const SceneInputs scene = GatherInputs();
    _assembling = true;
    for (Ref<Camera>& ref : _cameraOrder) {
        if (!ref) continue;
        ref->InvokePreRender();
        Camera* camera = ref.Get();  // a callback may have switched it off
        if (!camera || !camera->isActiveAndEnabled()) continue;
        TextureId target;
        PixelSize size = _frame.screen;
        // Read after the callback, so a target switched there already counts for this pass. The
        // pass then takes the target's size in place of the screen's.
        if (RenderTexture* rt = camera->targetTexture().get()) {
            EnsureTarget(*rt);
            target = rt->colorTexture();
            size = {rt->width(), rt->height()};
        }
        _builder.AddCameraPass(*camera, target, size, scene, _frame);
    }
    _assembling = false;
    _frame.ui = &_ui;

    CountStats();
    _backend->Draw(_frame);
    // Has to sit between Draw and Present: the picture exists by now, and the overlays are not yet
    // on it.
    TakeCaptures();
    _backend->Present([this] { _overlays.Dispatch(); });
}

void Renderer::TakeCaptures() {
    const std::int64_t now = _runtime.time().frameCount;
    // Due captures are moved out before any callback runs, because `done` may call RequestCapture
    // and change _captures. A request made there waits for the next drawn frame.
    std::vector<Capture> due;
    std::erase_if(_captures, [&](Capture& c) {
        // A request for frame 10 made during frame 12 is therefore taken at the next drawn frame
        // and not lost.
        if (c.frame > now) return false;
        due.push_back(std::move(c));
        return true;
    });
    for (Capture& c : due) {
        const bool ok = c.texture ? HasTexture(c.texture) && _backend->CaptureTexture(c.texture, c.path)
                                  : _backend->Capture(c.path);
        if (ok) Debug::Log("Captured frame " + std::to_string(now) + " to " + c.path);
        if (c.done) c.done(ok);
    }
}

void Renderer::CountStats() {
    RenderStats s;
    // The only count carried over from the last stats; the others start at 0 for each frame.
    // Frames that RenderFrame skips are not counted.
    s.framesDrawn = _stats.framesDrawn + 1;
    s.cameras = static_cast<int>(_frame.passes.size());
    for (const CameraPass& p : _frame.passes) s.drawCalls += p.clear == CameraClearFlags::Skybox ? 1 : 0;
    s.meshBatches = static_cast<int>(_frame.meshBatches.size());
    s.meshInstances = static_cast<int>(_frame.meshInstances.size());
    for (const MeshBatch& b : _frame.meshBatches) {
        const SubMesh& part = b.mesh->subMeshes()[b.subMesh];
        // Widened to 64 bits before multiplying, so large scenes do not wrap. A part of 36 indices
        // drawn 10 times adds 12 * 10 = 120.
        s.triangles += static_cast<std::int64_t>(part.indexCount / 3) * b.instances.size();
    }
    s.particles = static_cast<int>(_frame.particleInstances.size());
    // Each particle counts as a quad of two triangles: 100 particles and 300 strip indices add 200
    // + 100.
    s.triangles += 2 * static_cast<std::int64_t>(_frame.particleInstances.size()) + _frame.stripIndices.size() / 3;
    s.stripBatches = static_cast<int>(_frame.stripBatches.size());
    s.uiCommands = static_cast<int>(_ui.commands().size());
    s.triangles += static_cast<std::int64_t>(_ui.indices().size() / 3);
    s.blits = static_cast<int>(_frame.blits.size());
    // Adds to the sky clears counted above: 2 of those, 5 mesh batches, 1 particle batch and 3
    // interface commands make 11.
    s.drawCalls +=
        s.meshBatches + static_cast<int>(_frame.particleBatches.size()) + s.stripBatches + s.uiCommands + s.blits;
    _stats = s;
}

}  // namespace Engine
