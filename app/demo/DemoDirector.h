#pragma once
// Runs the demo: a tap on a figure (a finger's first frame, not over the interface) casts a ray
// from the camera through it against the figures' layer and blasts the figure hit into a
// ragdoll, with sparks and the explosion sound at the hit point. It also owns what the interface
// changes: the button's click count, running or pausing the world (time scale 1 or 0) and the
// figures' running speed.

#include <vector>

#include "app/demo/BlastEffects.h"
#include "app/demo/DemoFigure.h"
#include "app/demo/DemoHud.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace Rooftop::Demo {

class DemoDirector : public Engine::Behaviour {
public:
    static constexpr float kMinSpeed = 0.5f;  // world units per second, the slider's range
    static constexpr float kMaxSpeed = 6.0f;

    float blastSpeed = 9.0f;  // world units per second given to limbs at the hit point
    float tapReach = 200.0f;  // world units a tap's ray reaches from the camera

    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    void SetEffects(BlastEffects* effects) { _effects = effects; }
    // A figure the speed applies to (it takes the current speed at once).
    void AddFigure(DemoFigure* figure);
    // Wires the interface: the button counts clicks, the toggle runs and pauses, the slider sets the speed.
    void Connect(const DemoHud& hud);

    // Blasts the standing figure under the screen point (pixels, origin bottom left); the
    // figure blasted, or null when the ray meets none.
    DemoFigure* TapAt(Engine::Vector2 screen);

    int clickCount() const { return _clicks; }
    float figureSpeed() const { return _speed; }
    // Clamped to kMinSpeed..kMaxSpeed.
    void SetFigureSpeed(float unitsPerSecond);
    bool running() const;
    void SetRunning(bool running);

protected:
    void Update() override;

private:
    void CountClick();
    void ShowClicks();
    void ShowRunning();
    void ShowSpeed();

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<BlastEffects> _effects;
    std::vector<Engine::Ref<DemoFigure>> _figures;
    Engine::Ref<Engine::Text> _clickLabel, _runLabel, _speedLabel;
    int _clicks = 0;
    float _speed = DemoFigure::kAuthoredRunSpeed;
};

}  // namespace Rooftop::Demo
