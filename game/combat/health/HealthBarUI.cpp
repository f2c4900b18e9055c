#include "game/combat/health/HealthBarUI.h"

#include "engine/core/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"

namespace Rooftop::Ui {

void HealthBarUI::UpdateHealth(int currentHealth, int totalHealth, bool setActive) {
    _showTimer = ShowTime;
    // Remapped from 0..total onto 0..1, clamped; a total of 0 or less reads as empty.
    const float v = Engine::Math::InverseLerp(0.0f, static_cast<float>(totalHealth), static_cast<float>(currentHealth));
    if (Engine::Slider* slider = HealthBar.Get()) slider->SetValue(v);
    if (Engine::Image* fill = Fill.Get()) {
        // The blend factor is v itself in both halves: the colour moves fastest near half health.
        fill->SetColor(v > 0.5f ? Engine::Color::Lerp(MidColor, StartColor, v)
                                : Engine::Color::Lerp(EndColor, MidColor, v));
    }
    _isWaiting = setActive;
    SetShown(setActive);
}

Engine::GameObject* HealthBarUI::BarObject() const {
    Engine::Slider* slider = HealthBar.Get();
    return slider ? slider->gameObject() : nullptr;
}

void HealthBarUI::Update() {
    if (!_isWaiting) return;
    _showTimer -= Engine::Time::deltaTime();
    if (_showTimer > 0.0f) return;
    _isWaiting = false;
    SetShown(false);
}

void HealthBarUI::SetShown(bool shown) {
    Engine::GameObject* bar = BarObject();
    // The bar may sit on this component's own object: hiding that would stop the countdown.
    if (bar && bar != gameObject()) bar->SetActive(shown);
}

void HealthBarUI::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(HealthBar);
    map.Remap(Fill);
    map.Remap(CanvasGroup);
}

}  // namespace Rooftop::Ui
