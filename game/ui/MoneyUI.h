#pragma once
// A floating "+N" coin pop-up: placed on the gameplay screen at the screen point of the world
// position where coins were paid, it fades in while rising by Height, holds, fades out, and
// after Time seconds (scaled) goes back to the pool it came from.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Ui {

class MoneyUI : public Engine::Behaviour {
public:
    MoneyUI() = default;
    // A clone keeps the authored values; runtime state starts fresh.
    MoneyUI(const MoneyUI& other);

    float Time = 1.0f;          // seconds of life
    float Height = 160.0f;      // rise, local (reference) units
    float FadePosition = 0.2f;  // 0..1: where the fade-in ends
    float FadeOutDelay = 0.5f;  // 0..1: where in the rest the fade-out starts
    Engine::Ref<Engine::Text> Text;

    // Shows "+reward" over `position` (world) and returns to `moneyPool` (may be null) when done.
    void ShowMoney(int reward, Engine::Vector3 position, Quillon::Common::Pool* moneyPool);
    // The same at the world origin, without text (a layout check).
    void TestShow();

    bool isAnimating() const { return _animate; }

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Begin(Engine::Vector3 position);
    void PlaceAtScreenPoint(Engine::Vector3 world);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    bool _animate = false;
    float _timer = 0.0f;  // seconds left
    Engine::Vector3 _startLocalPos;
    float _prevAlpha = 0.0f;
    float _prevPosProg = 0.0f;
    Quillon::Common::Pool* _pool = nullptr;  // pools live as long as the scene
    Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Rooftop::Ui
