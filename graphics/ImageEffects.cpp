/*
 * Sends the main camera's picture through an off-screen texture, which a second camera copies to
 * the screen. The quality manager drives it: its arrival and every level change lead to
 * Initialize, which drops the old texture through Clear and either builds a new one or switches
 * the copying camera off. From then on the work happens in BeforeRender, the copying camera's
 * pre-render callback, while LateUpdate keeps this object's pose equal to the main camera's. A
 * null _mainCameraRT means that nothing is being redirected, and BeforeRender then copies nothing.
 */
#include "graphics/ImageEffects.h"

#include <cmath>

#include "common/log/BrimlowLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "graphics/QualityManagerLink.h"

namespace Brimlow::GameGraphics {

using Utils::BrimlowLog;

// These values apply to a newly made component only; the copy constructor takes Effect from its
// source, so an authored treatment survives cloning.
ImageEffects::ImageEffects() {
    Effect.saturation = 1.2f;
    Effect.contrast = 1.1f;
    Effect.vignette = 0.45f;
    Effect.tint = {1.03f, 1.0f, 0.96f};  // a touch of warm afternoon light
}

void ImageEffects::OnEnable() {
    // The copying camera draws nothing of the scene itself, before and after it is set up.
    if (Engine::Camera* camera = EffectsCamera()) {
        camera->cullingMask = Engine::LayerMask{};
        camera->clearFlags = Engine::CameraClearFlags::Nothing;
    }
    // The old subscription is ended while qualityManager still points at the manager that issued
    // the listener id. Only then is the pointer replaced, possibly by null.
    _waitForManager = WhenQualityManager([this](IQualityManager* manager) {
        SetSubscriptions(false);
        qualityManager = manager;
        if (!manager) return;
        SetSubscriptions(true);
        // A manager that has loaded its settings may have raised its change before this listener
        // was added. One that has not will raise it at the end of InitManager.
        if (manager->Settings()) Initialize();  // already started: take its level now
    });
}

// The wait is stopped first so that no manager can be announced to a disabled component and set it
// up again.
void ImageEffects::OnDisable() {
    _waitForManager.Dispose();
    Clear();
    SetSubscriptions(false);
}

void ImageEffects::OnDestroy() {
    // The camera may outlive this component: it must not call back into it.
    if (Engine::Camera* camera = _imageEffectsCamera.Get(); camera && _preRender)
        camera->RemovePreRenderCallback(_preRender);
    _preRender = 0;
}

// The flag makes repeated calls harmless. Subscribing without a manager leaves it false, so a
// later call with one still takes effect.
void ImageEffects::SetSubscriptions(bool subscribe) {
    if (_subscribed == subscribe) return;
    if (subscribe && qualityManager) {
        _listener = qualityManager->AddOnQualityChanged([this] { Initialize(); });
    } else if (qualityManager) {
        qualityManager->RemoveOnQualityChanged(_listener);
    }
    _subscribed = subscribe && qualityManager;
}

// The lookup is repeated only while the reference is empty, and the result can still be null, so
// callers check it.
Engine::Camera* ImageEffects::EffectsCamera() {
    if (!_imageEffectsCamera) _imageEffectsCamera = GetComponent<Engine::Camera>();
    return _imageEffectsCamera.Get();
}

// May be called any number of times. Size and sample count are given when the texture is
// constructed, so a new level needs a new texture rather than a change to the old one.
void ImageEffects::Initialize() {
    Clear();
    // These defaults stand when there are no settings or no current level: full resolution, no
    // multisampling, and the treatment still applied.
    int divisor = 1, samples = 1;
    _grade = true;
    if (qualityManager && qualityManager->Settings()) {
        if (const GraphicsSettings::Data* s = qualityManager->Settings()->CurrentSettings()) {
            divisor = GraphicsSettings::Divisor(s->GeneralDownsample);
            samples = GraphicsSettings::Samples(s->GeneralAntiAliasing);
            _grade = s->PostProcessEnabled;
        }
    }
    if (!_grade && divisor == 1 && samples == 1) {
        // Nothing to do off-screen: the main camera draws straight to the screen. The stage keeps
        // listening so that a richer level turns it on again.
        if (Engine::Camera* camera = EffectsCamera()) camera->SetEnabled(false);
        return;
    }
    if (!MainCamera) MainCamera = Engine::Camera::main();
    Engine::Camera* main = MainCamera.Get();
    if (!main) return;
    // Captured once and kept, so each level divides the original screen size and not the already
    // reduced size of the level before.
    if (_screenSizeOrigin == Engine::Vector2(0.0f)) _screenSizeOrigin = Engine::Screen::size();
    const Engine::PixelSize size = Engine::RenderTexture::DownsampledSize(
        static_cast<int>(_screenSizeOrigin.x), static_cast<int>(_screenSizeOrigin.y), divisor);
    _screenSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    if (!_mainCameraRT) {
        _mainCameraRT = std::make_shared<Engine::RenderTexture>(size.width, size.height, 24, samples);
        _mainCameraRT->SetName("Main Camera RT");
        _mainCameraRT->SetFilterMode(Engine::TextureFilter::Bilinear);
        _mainCameraRT->Create();
        main->SetTargetTexture(_mainCameraRT, true);
        // Recorded here so that the first BeforeRender does not take this camera for a newly
        // swapped one.
        _prevMainCamera = main;
    }
    Engine::Camera* camera = EffectsCamera();
    if (!camera) {
        BrimlowLog::LogError("ImageEffects: no camera on " + gameObject()->name() + " to copy the picture with");
        return;
    }
    camera->SetEnabled(true);
    // Zero means not registered. Without this test each quality change would add another callback,
    // and the picture would be copied several times a frame.
    if (!_preRender) _preRender = camera->AddPreRenderCallback([this](Engine::Camera&) { BeforeRender(); });
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    BrimlowLog::Log("ImageEffects initialized.");
}

// The camera is detached before the texture is released, and only if it still draws into this one,
// so a target assigned elsewhere is left alone.
void ImageEffects::Clear() {
    if (Engine::Camera* main = MainCamera.Get()) {
        if (main->targetTexture() == _mainCameraRT) main->SetTargetTexture(nullptr);
    }
    if (_mainCameraRT) {
        _mainCameraRT->Release();
        _mainCameraRT.reset();
    }
}

void ImageEffects::BeforeRender() {
    Engine::Camera* main = MainCamera.Get();
    // MainCamera is public and may be replaced or destroyed between frames. The texture is then
    // taken from the former camera and handed to the new one.
    if (main != _prevMainCamera.Get()) {
        if (Engine::Camera* previous = _prevMainCamera.Get()) {
            if (previous->targetTexture() == _mainCameraRT) previous->SetTargetTexture(nullptr);
        }
        if (main) main->SetTargetTexture(_mainCameraRT, true);
        _prevMainCamera = main;
    }
    Engine::Camera* camera = _imageEffectsCamera.Get();
    if (!main || !camera || !_mainCameraRT) return;
    // One step above the main camera, so that the copy comes after the picture it needs.
    camera->depth = main->depth + 1.0f;
    camera->fieldOfView = main->fieldOfView;
    SetInputSampler(*_mainCameraRT, 0);
    // The quality in force says how strong the treatment is (lighter on the cheapest level) and
    // whether bright parts glow (the richest level).
    Engine::BlitEffect effect;
    // The scaled treatment goes into a local, so Effect keeps its authored values and the strength
    // does not build up from frame to frame.
    if (_grade) {
        effect = Effect.Scaled(Engine::QualitySettings::effectStrength());
        effect.glow = Engine::QualitySettings::glow();
    }
    Engine::Service<Engine::Renderer>().Blit(*_mainCameraRT, nullptr, effect);
    // Applied again at every copy, so a change to mainCameraEnabled takes hold here and overrides
    // an enabled state set elsewhere.
    main->SetEnabled(mainCameraEnabled);
}

// The index must not be negative. Missing entries are filled up to it: index 2 on an empty cache
// adds the names for 0, 1 and 2. Later frames reuse the ids without building strings.
void ImageEffects::SetInputSampler(const Engine::RenderTexture& rt, int index) {
    while (static_cast<int>(_inputSamplerCache.size()) <= index) {
        const std::string name = "_InputSampler" + std::to_string(_inputSamplerCache.size());
        _inputSamplerCache.emplace_back(Engine::Shader::PropertyToID(name),
                                        Engine::Shader::PropertyToID(name + "Size"));
    }
    const auto [textureId, sizeId] = _inputSamplerCache[static_cast<std::size_t>(index)];
    Engine::Shader::SetGlobalTexture(textureId, rt.colorTexture());
    const float w = static_cast<float>(rt.width()), h = static_cast<float>(rt.height());
    // Shaders get the size and its reciprocals: a 960 by 540 texture gives (960, 540, 1/960,
    // 1/540).
    Engine::Shader::SetGlobalVector(sizeId, Engine::Vector4(w, h, 1.0f / w, 1.0f / h));
}

void ImageEffects::LateUpdate() {
    if (Engine::Camera* main = MainCamera.Get()) {
        transform()->SetPosition(main->transform()->position());
        transform()->SetRotation(main->transform()->rotation());
    }
}

// Dividing by the mean keeps the hue and brings the average to 1: (0.2, 0.4, 0.6) has mean 0.4 and
// becomes (0.5, 1, 1.5). A colour with a mean near zero gives white instead of a division by
// almost nothing. The input alpha is ignored.
Engine::Color ImageEffects::NormalizeColor(Engine::Color c) {
    const float a = (c.r + c.g + c.b) / 3.0f;
    if (std::abs(a) < 1e-6f) return {1.0f, 1.0f, 1.0f, 1.0f};
    return {c.r / a, c.g / a, c.b / a, 1.0f};
}

}  // namespace Brimlow::GameGraphics
