#pragma once
// A health bar over a bot, barrel or crate: the slider shows the share of health left, the fill
// blends from EndColor (empty) through MidColor (half) to StartColor (full), and after an update
// the bar stays shown for ShowTime seconds (scaled time) before it hides again.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class CanvasGroup;
class Image;
class Slider;
}  // namespace Engine

namespace Rooftop::Ui {

class HealthBarUI : public Engine::Behaviour {
public:
    HealthBarUI() = default;
    HealthBarUI(const HealthBarUI&) = default;

    float ShowTime = 1.5f;                                // seconds the bar stays after an update that shows it
    Engine::Color StartColor{0.30f, 0.85f, 0.30f, 1.0f};  // full health
    Engine::Color MidColor{0.98f, 0.80f, 0.20f, 1.0f};    // half
    Engine::Color EndColor{0.90f, 0.20f, 0.15f, 1.0f};    // empty
    Engine::Ref<Engine::Slider> HealthBar;                // 0..1
    Engine::Ref<Engine::Image> Fill;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;  // authored look, not driven here

    // Shows the health; the bar is shown (for ShowTime seconds) when setActive, else hidden at once.
    // A total of 0 or less reads as empty.
    void UpdateHealth(int currentHealth, int totalHealth, bool setActive);

    bool isWaiting() const { return _isWaiting; }
    // The bar's own object: what is shown and hidden (the slider's object).
    Engine::GameObject* BarObject() const;

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void SetShown(bool shown);

    float _showTimer = 0.0f;  // seconds left
    bool _isWaiting = false;
};

}  // namespace Rooftop::Ui
