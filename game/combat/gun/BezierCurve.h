#pragma once
// A quadratic Bézier path drawn by the line renderer of its object: Resolution + 1 points from
// p0 through the pull of p1 to p2, recomputed every frame. The launch mode takes its points.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class LineRenderer;
}

namespace Rooftop::Combat {

class BezierCurve : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> p0, p1, p2;  // start, control and end point
    int Resolution = 16;                        // segments
    bool DrawGreen = false, DrawRed = false;    // debug drawing only

    BezierCurve() = default;
    BezierCurve(const BezierCurve& other)
        : Engine::Behaviour(other),
          p0(other.p0),
          p1(other.p1),
          p2(other.p2),
          Resolution(other.Resolution),
          DrawGreen(other.DrawGreen),
          DrawRed(other.DrawRed) {}

    // The points of the line, in order (empty without a line renderer).
    std::vector<Engine::Vector3> GetPath() const;
    // The point at t in [0, 1]: lerp(lerp(p0, p1, t), lerp(p1, p2, t), t).
    static Engine::Vector3 Point(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, float t);
    // The clamped linear map of the game manager.
    static float Remap(float val, float from1, float to1, float from2, float to2);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::LineRenderer* _line = nullptr;
};

}  // namespace Rooftop::Combat
