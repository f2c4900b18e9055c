#pragma once
// A ribbon drawn along a polyline, turned to face the camera: width and colour go linearly from
// the start values at the first point to the end values at the last. Lines and trails are these.
// Without a material it draws with the engine's default "Rooftop/Line" material.

#include <vector>

#include "engine/render/BaseRenderer.h"

namespace Engine {

struct StripPoint {
    Vector3 position;  // world units
    float along;       // 0 at the start of the strip, 1 at its end
};

class StripRenderer : public BaseRenderer {
public:
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    // The points drawn now, in world space, from start to end.
    virtual void GetStripPoints(std::vector<StripPoint>& out) const = 0;
    Bounds bounds() const override;

protected:
    StripRenderer() = default;
    StripRenderer(const StripRenderer&) = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
