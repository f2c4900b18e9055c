#pragma once
// The full-screen image-effect stage. The main camera draws into an off-screen texture at the
// current level's resolution divisor and multisampling; the camera on this object draws nothing
// itself and, just before it renders, publishes that texture to shaders ("_InputSampler0" and
// "_InputSampler0Size") and copies it to the screen through `Effect`, the colour treatment.
// It follows the quality manager: every quality change sets it up again. A level without
// post-processing still draws at its resolution and multisampling but copies plainly; one that
// is also native without multisampling turns the stage off (the main camera then draws straight
// to the screen).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/rx/Disposable.h"
#include "graphics/IQualityManager.h"

namespace Brimlow::GameGraphics {

class ImageEffects : public Engine::Behaviour {
public:
    ImageEffects();
    ImageEffects(const ImageEffects& other)
        : Engine::Behaviour(other),
          mainCameraEnabled(other.mainCameraEnabled),
          MainCamera(other.MainCamera),
          Effect(other.Effect) {}

    bool mainCameraEnabled = true;
    // Authored: the camera whose picture is processed (the engine's main camera when unset).
    Engine::Ref<Engine::Camera> MainCamera;
    // Authored: the treatment of the copy (a gentle grade and vignette by default).
    Engine::BlitEffect Effect;

    void Initialize();
    void Clear();
    // The main camera draws to the screen again.
    void ReleaseTargetTexture() { Clear(); }
    static Engine::Color NormalizeColor(Engine::Color c);

    const std::shared_ptr<Engine::RenderTexture>& mainCameraRT() const { return _mainCameraRT; }
    Engine::Vector2 screenSize() const { return _screenSize; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetSubscriptions(bool subscribe);
    void BeforeRender();
    void SetInputSampler(const Engine::RenderTexture& rt, int index);
    Engine::Camera* EffectsCamera();

    std::shared_ptr<Engine::RenderTexture> _mainCameraRT;
    Engine::Ref<Engine::Camera> _imageEffectsCamera;
    Engine::Ref<Engine::Camera> _prevMainCamera;
    Engine::Vector2 _screenSize{0.0f};
    std::vector<std::pair<int, int>> _inputSamplerCache;  // shader property ids per input index
    IQualityManager* qualityManager = nullptr;
    Engine::Vector2 _screenSizeOrigin{0.0f};
    bool _subscribed = false;
    bool _grade = true;  // the level's post-processing: the copy goes through Effect
    IQualityManager::ListenerId _listener = 0;
    Engine::Camera::CallbackId _preRender = 0;
    Engine::Rx::Disposable _waitForManager;
};

}  // namespace Brimlow::GameGraphics
