/*
 * Turns pointer input into motion of a ring value. The handlers record the press, the latest drag
 * delta and the release, and LateUpdate integrates them into velocity and value. OnEndDrag
 * therefore works on the velocity left by the last dragged step, and its choice between coasting
 * and magnet takes effect in the next LateUpdate.
 */
#include "gui/carousels/CustomHorizontalScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace Brimlow::Gui::Carousels {

using Engine::PointerEventData;

float Wrap01(float x) {
    float wrapped = x - std::floor(x);
    // A tiny negative x such as -1e-9 rounds to exactly 1 after the subtraction, which would break
    // the half-open range. Otherwise -0.25 gives 0.75.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

float DragUnitsPerPixel() {
    float dpi = Engine::Screen::dpi();
    // Written as a negated test so that NaN takes the fallback too. At 160 dpi and a width of 1920
    // one pixel is 1 / 160 = 0.00625 units.
    if (!(dpi > 0.0f)) dpi = 160.0f;
    float width = static_cast<float>(std::max(1, Engine::Screen::width()));
    return 1920.0f / (dpi * width);
}

// Copies the settings and the ring value only: the copy starts at rest, and its callbacks are the
// empty defaults, so listeners must be attached again.
CustomHorizontalScroller::CustomHorizontalScroller(const CustomHorizontalScroller& other)
    : UIBehaviour(other),
      ClickThreshold(other.ClickThreshold),
      ClickTime(other.ClickTime),
      SmallScrollTime(other.SmallScrollTime),
      Sensitivity(other.Sensitivity),
      Inertia(other.Inertia),
      HighVelocityThreshold(other.HighVelocityThreshold),
      DragForce(other.DragForce),
      UseMagnet(other.UseMagnet),
      MagnetPower(other.MagnetPower),
      DecelerationRate(other.DecelerationRate),
      MagnetPosition(other.MagnetPosition),
      NormalizedValue(other.NormalizedValue) {}

bool CustomHorizontalScroller::HighVelocity() const {
    return std::fabs(_velocity) >= HighVelocityThreshold && !_dragging;
}

float CustomHorizontalScroller::dragDelta() const {
    return _dragDelta * DragUnitsPerPixel();
}

void CustomHorizontalScroller::SetMagnetPosition(float position) {
    // Clamped, not wrapped: 1.2 becomes 1, which MagnetDistance treats as the same place as 0.
    MagnetPosition = Engine::Math::Clamp01(position);
    UseMagnet = true;
}

float CustomHorizontalScroller::MagnetDistance() const {
    float a = MagnetPosition - NormalizedValue;
    // From value 0.9 to magnet 0.1 the plain difference is -0.8, and adding a full turn gives 0.2
    // forward across the seam.
    if (std::fabs(a) >= 0.5f) a -= a > 0.0f ? 1.0f : -1.0f;
    return a;
}

float CustomHorizontalScroller::CalculateMagneticOffset() const {
    if (!UseMagnet) return 0.0f;
    return Engine::Math::MoveTowards(0.0f, MagnetDistance(), MagnetPower);
}

void CustomHorizontalScroller::OnPointerDown(PointerEventData& e) {
    _startClickTime = Engine::Time::time();
    _startClickPos = e.position;
    // A held ring must follow the finger, so the magnet stays off until a slow flick or
    // SetMagnetPosition turns it on.
    UseMagnet = false;
    _dragging = true;
    _dragDelta = 0.0f;
}

void CustomHorizontalScroller::OnDrag(PointerEventData& e) {
    _dragDelta = e.delta.x > e.delta.y ? glm::length(e.delta) : e.delta.x;
}

void CustomHorizontalScroller::OnPointerUp(PointerEventData& e) {
    _dragging = false;
    Engine::Vector2 moved = e.position - _startClickPos;
    // Both sides are squared, so the default threshold of 100 allows a move of 10 pixels.
    if (Engine::Time::time() - _startClickTime <= ClickTime && glm::dot(moved, moved) <= ClickThreshold) {
        Click(Engine::Vector3(e.position, 0.0f));
    }
}

void CustomHorizontalScroller::OnEndDrag(PointerEventData&) {
    _dragDelta = 0.0f;
    _velocity *= DragForce;
    if (std::fabs(_velocity) < HighVelocityThreshold && Engine::Time::time() - _startClickTime < SmallScrollTime) {
        // The velocity already includes DragForce here. A ring at rest reports direction 0, and
        // the magnet still comes on, pulling to the old MagnetPosition if the listener sets no
        // other.
        ScrollToNext(_velocity > 0.0f ? 1.0f : (_velocity < 0.0f ? -1.0f : 0.0f));
        UseMagnet = true;
    }
    _dragging = false;
}

void CustomHorizontalScroller::LateUpdate() {
    float dt = Engine::Time::deltaTime();
    if (_dragging) {
        float v = -_dragDelta * DragUnitsPerPixel();
        _velocity = v;
        NormalizedValue = Wrap01(NormalizedValue + dt * v * Sensitivity);
        // Consumed once per step: a finger that rests without drag events gives velocity 0 in the
        // next step, so releasing it then does not fling the ring.
        _dragDelta = 0.0f;
        return;
    }
    float pull = MagnetDistance();
    float frictionTime = Inertia;
    if (HighVelocity() || !UseMagnet) {
        pull = 0.0f;
    } else {
        // Friction is eight times stronger under the magnet. With Inertia 0.5 and a step of 0.02 s
        // the velocity keeps 0.68 of itself instead of 0.96, which damps swinging around the
        // target.
        frictionTime = Inertia * 0.125f;
        pull *= DecelerationRate;
    }
    // No friction time stops the coasting at once; a step longer than it cannot reverse it.
    float kept = frictionTime > 0.0f ? std::max(0.0f, 1.0f - dt / frictionTime) : 0.0f;
    _velocity = _velocity * kept + pull;
    NormalizedValue = Wrap01(NormalizedValue + dt * _velocity);
}

}  // namespace Brimlow::Gui::Carousels
