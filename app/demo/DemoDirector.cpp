/*
 * Links the demo's controls and taps to its figures. Connect fills the controls from the current
 * state and then listens to them; each change goes through a setter that applies it and refreshes
 * its label. Update turns new touches outside the interface into TapAt, which casts a ray and
 * blasts the figure it meets.
 */
#include "app/demo/DemoDirector.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/demo/DemoLayers.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"

namespace Rooftop::Demo {

using namespace Engine;

void DemoDirector::AddFigure(DemoFigure* figure) {
    if (!figure) return;
    _figures.emplace_back(figure);
    // A figure added late starts at the speed already chosen, not at its own default.
    figure->SetRunSpeed(_speed);
}

void DemoDirector::Connect(const DemoHud& hud) {
    _clickLabel = hud.buttonLabel;
    _runLabel = hud.toggleLabel;
    _speedLabel = hud.speedLabel;
    const Ref<DemoDirector> self(this);  // the controls may outlive the director
    if (Button* button = hud.button.Get()) {
        button->onClick.AddListener([self] {
            if (self) self->CountClick();
        });
    }
    if (Toggle* toggle = hud.toggle.Get()) {
        // The controls are set before the listeners are added and without notifying, so connecting
        // does not itself change the time scale or the speed.
        toggle->SetIsOnWithoutNotify(running());
        toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->SetRunning(on);
        });
    }
    if (Slider* slider = hud.slider.Get()) {
        slider->SetMinValue(kMinSpeed);
        slider->SetMaxValue(kMaxSpeed);
        slider->SetValueWithoutNotify(_speed);
        slider->onValueChanged.AddListener([self](float value) {
            if (self) self->SetFigureSpeed(value);
        });
    }
    ShowClicks();
    ShowRunning();
    ShowSpeed();
}

void DemoDirector::Update() {
    EventSystem* events = EventSystem::current();
    for (const Touch& touch : Input::touches()) {
        // Only the first frame of a touch counts, so holding or dragging a finger does not fire
        // again.
        if (touch.phase != TouchPhase::Began) continue;
        if (events && events->IsPointerOverGameObject(touch.fingerId)) continue;  // the interface has it
        TapAt(touch.position);
    }
}

// Returns the figure it blasted, or null when there is no camera, nothing is hit or the figure is
// already a ragdoll.
DemoFigure* DemoDirector::TapAt(Vector2 screen) {
    Camera* camera = _camera.Get();
    if (!camera) return nullptr;
    Physics::SyncTransforms();  // the limbs stand where the animator put them this frame
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    RaycastHit hit;
    // Only the figure layer is tested, so objects on other layers do not stop the ray.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, tapReach, LayerMask{1u << kFigureLayer})) return nullptr;
    DemoFigure* figure = hit.collider ? hit.collider->GetComponentInParent<DemoFigure>() : nullptr;
    if (!figure || figure->isRagdoll()) return nullptr;
    figure->Blast(hit.point, blastSpeed);
    if (BlastEffects* effects = _effects.Get()) effects->Fire(hit.point);
    return figure;
}

void DemoDirector::CountClick() {
    ++_clicks;
    ShowClicks();
}

void DemoDirector::SetFigureSpeed(float unitsPerSecond) {
    // Clamped here as well as by the slider's range, since callers may pass any value. The result
    // is stored for figures added later.
    _speed = std::clamp(unitsPerSecond, kMinSpeed, kMaxSpeed);
    for (Ref<DemoFigure>& figure : _figures) {
        if (figure) figure->SetRunSpeed(_speed);
    }
    ShowSpeed();
}

// Read from the time scale instead of a flag of its own, so the label cannot disagree with the
// clock when it is refreshed.
bool DemoDirector::running() const {
    return Time::timeScale() > 0.0f;
}

void DemoDirector::SetRunning(bool running) {
    Time::SetTimeScale(running ? 1.0f : 0.0f);
    ShowRunning();
}

void DemoDirector::ShowClicks() {
    if (Text* label = _clickLabel.Get()) label->SetText("Clicks: " + std::to_string(_clicks));
}

void DemoDirector::ShowRunning() {
    if (Text* label = _runLabel.Get()) label->SetText(running() ? "Running" : "Paused");
}

void DemoDirector::ShowSpeed() {
    char text[48];
    std::snprintf(text, sizeof text, "Speed: %.1f units/s", _speed);
    if (Text* label = _speedLabel.Get()) label->SetText(text);
}

}  // namespace Rooftop::Demo
