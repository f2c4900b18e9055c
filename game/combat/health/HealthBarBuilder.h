#pragma once
// A health bar over a bot, barrel or crate, made by code for their templates: a small
// world-space canvas seen through the main camera, turned to face it, holding a dark track and
// a coloured fill, with the HealthBarUI that drives it. Hidden until the first damage shows it.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
class Slider;
}  // namespace Engine

namespace Rooftop::Ui {

class HealthBarUI;

struct HealthBarLook {
    Engine::Vector2 size{1.6f, 0.24f};  // world units
    float showTime = 1.5f;              // seconds the bar stays after a hit
};

// The bar as a child of `owner`, centred `localPosition` above its pivot (local units).
HealthBarUI* MakeHealthBar(Engine::Transform* owner, Engine::Vector3 localPosition, const HealthBarLook& look = {});

// The bar's working part on `trackObject` (a RectTransform object): the dark track image, a slider
// that shows the value and takes no touches, and its fill image stretched in `fillParent` (the
// track itself or an inset area of it). Starts full; the fill is returned through `fill`.
Engine::Slider* MakeBarSlider(Engine::GameObject* trackObject, Engine::Transform* fillParent, Engine::Image*& fill);

}  // namespace Rooftop::Ui
