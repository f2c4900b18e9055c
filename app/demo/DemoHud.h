#pragma once
// The demo's interface: a screen-space canvas scaled against a 1080-wide reference with a title
// on a solid panel at the top, and at the bottom an orange button, a run/pause toggle and a speed
// slider. Only the layout is made here; the director wires the controls. Layout, in reference
// units on the 1080 x 1920 portrait screen (origin bottom left):
//   title panel   x 40..1040, y 1740..1880
//   button        x 40..520,  y 200..360     toggle  x 560..1040, y 200..360
//   speed label   x 40..1040, y 145..195     slider  x 40..1040,  y 60..140

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Declared only: users of the demo's handles need not include the whole toolkit.
namespace Engine {
class Button;
class Canvas;
class Component;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace Rooftop::Demo {

struct DemoHud {
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Image> labelPanel;  // solid Palette::kLabelPanel
    Engine::Ref<Engine::Text> label;        // "Rooftop demo"
    Engine::Ref<Engine::Button> button;     // solid Palette::kButton; its Image is the target graphic
    Engine::Ref<Engine::Text> buttonLabel;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Text> toggleLabel;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> speedLabel;
};

// Makes the canvas (and an event system when the scene has none).
DemoHud BuildDemoHud();

// Where an interface element lies on the screen, in pixels with the origin at the bottom left, as
// the last layout placed it (after a frame, or Canvas::ForceUpdateCanvases()). Empty for null.
Engine::Rect ScreenRectOf(const Engine::Component* element);

}  // namespace Rooftop::Demo
