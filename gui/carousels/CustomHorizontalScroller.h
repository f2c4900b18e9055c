#pragma once
// A ring scroller: horizontal drags turn a value that wraps around 0..1 (`NormalizedValue`), as
// for a ring of cards. Released, the value coasts and slows with `Inertia`; with the magnet on
// it is pulled, the short way round the ring, to `MagnetPosition`. A quick tap raises `Click`;
// a short slow flick raises `ScrollToNext` with its direction (+1 or -1) and turns the magnet on
// so that whoever listens can set the next card's position. The late step runs on scaled time.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Brimlow::Gui::Carousels {

class CustomHorizontalScroller : public Engine::UIBehaviour,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerUpHandler,
                                 public Engine::IDragHandler,
                                 public Engine::IEndDragHandler {
public:
    CustomHorizontalScroller() = default;
    CustomHorizontalScroller(const CustomHorizontalScroller& other);

    // Authored settings.
    float ClickThreshold = 100.0f;       // squared pixels a tap may move
    float ClickTime = 0.3f;              // seconds a tap may last
    float SmallScrollTime = 0.5f;        // seconds: a shorter slow flick turns one card
    float Sensitivity = 1.0f;            // value per screen-normalised drag unit
    float Inertia = 0.5f;                // seconds of friction while coasting (0: stops at once)
    float HighVelocityThreshold = 2.0f;  // value per second from which the magnet lets go
    float DragForce = 1.0f;              // factor on the velocity at the release
    bool UseMagnet = false;
    float MagnetPower = 0.05f;      // value per step CalculateMagneticOffset moves at most
    float DecelerationRate = 1.0f;  // factor on the magnet's pull
    float MagnetPosition = 0.0f;    // 0..1
    float NormalizedValue = 0.0f;   // 0..1, wrapping

    std::function<void(Engine::Vector3)> Click = [](Engine::Vector3) {};
    std::function<void(float)> ScrollToNext = [](float) {};

    float Velocity() const { return _velocity; }
    bool HighVelocity() const;
    // The last drag step as a screen-normalised distance.
    float dragDelta() const;
    void SetMagnetPosition(float position);
    // 0 with the magnet off; else the short-way distance to the magnet, at most MagnetPower.
    float CalculateMagneticOffset() const;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    // The short-way distance from the value to the magnet, in -0.5..0.5.
    float MagnetDistance() const;

    float _velocity = 0.0f;
    float _startClickTime = 0.0f;
    Engine::Vector2 _startClickPos{0.0f};
    float _dragDelta = 0.0f;  // pixels
    bool _dragging = false;
};

// x wrapped into [0, 1).
float Wrap01(float x);
// Pixels of drag to screen-normalised units:
// 1920 / (dots per inch x screen width). A screen that reports no density counts as 160 dpi.
float DragUnitsPerPixel();

}  // namespace Brimlow::Gui::Carousels
